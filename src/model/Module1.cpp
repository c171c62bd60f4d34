#include "model/Module1.h"

#include "platform/Folders.h"
#include "platform/Text.h"

#include <QStringList>

#include <charconv>
#include <cmath>

namespace Module1 {

std::vector<cCategory> myCategories;

namespace {
// Read as it is, with no encoding conversion.
platform::ResourceText& defaultCats()
{
    static platform::ResourceText text(QStringLiteral("DefaultCats.txt"),
                                       [](const QByteArray& bytes) { return QString::fromUtf8(bytes); });
    return text;
}
} // namespace

void CreateCategories(const QString& text)
{
    myCategories.clear();
    const QStringList lines = text.split(QChar(13));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        myCategories.emplace_back(line);
    }
}

QString formatMoneyGeneral(double amount)
{
    // Fixed notation rounds the binary value to cents; large amounts keep every digit.
    QString digits = QString::number(amount, 'f', 2);
    bool negative = false;
    if (digits.startsWith(u'-')) {
        negative = true;
        digits.remove(0, 1);
    }
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString cents = point < 0 ? QStringLiteral("00") : digits.mid(point + 1);
    if (negative && whole == u"0" && cents == u"00")
        negative = false; // -0 and amounts that round to zero carry no sign

    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3 + 4);
    const qsizetype lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            grouped += u',';
        grouped += whole[i];
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + u'.' + cents;
}

QString formatMoney(double amount)
{
    // The register writes three of these per row for 100,000 rows, so the common case is
    // done in a stack buffer with one allocation. Left to the general path: non-finite
    // values, very large ones, and exact half-cent ties (x.125, x.625 ...), which it rounds
    // away from zero while to_chars rounds them to even. Everything else has one correct
    // rounding, which both paths find.
    const double eighths = amount * 8.0;
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e15
        || (eighths == std::floor(eighths) && std::fmod(eighths, 2.0) != 0.0))
        return formatMoneyGeneral(amount);

    char digits[32];
    const auto res = std::to_chars(digits, digits + sizeof digits, std::fabs(amount), std::chars_format::fixed, 2);
    if (res.ec != std::errc())
        return formatMoneyGeneral(amount);
    const int len = int(res.ptr - digits);
    const int whole = len - 3; // digits before the point
    bool zero = true;
    for (int i = 0; i < len; ++i)
        if (digits[i] != '0' && digits[i] != '.')
            zero = false;

    char out[48];
    int n = 0;
    if (amount < 0 && !zero) // amounts that round to zero carry no sign
        out[n++] = '-';
    const int lead = whole % 3 == 0 ? 3 : whole % 3;
    for (int i = 0; i < whole; ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            out[n++] = ',';
        out[n++] = digits[i];
    }
    for (int i = whole; i < len; ++i)
        out[n++] = digits[i];
    return QString::fromLatin1(out, n);
}

double Val2(const QString& text)
{
    QString plain = text;
    plain.remove(u',');
    return platform::Val(plain);
}

QString DefaultCats() { return defaultCats().Get(); }

void ResetDefaultCatsForTesting() { defaultCats().Reset(); }

} // namespace Module1
