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

namespace {
// Fixed notation of the whole value: rounds the binary value to cents (a half cent away
// from zero) and keeps every digit of large amounts.
QString formatMoneyGeneral(double amount)
{
    QByteArray plain = QString::number(amount, 'f', 2).toLatin1();
    if (!plain.contains('.'))
        plain += ".00"; // inf and nan
    if (plain == "-0.00")
        plain = "0.00"; // -0 and amounts that round to zero carry no sign
    return platform::GroupThousands(std::string_view(plain.constData(), std::size_t(plain.size())));
}
} // namespace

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

    char plain[34];
    plain[0] = '-';
    const auto res = std::to_chars(plain + 1, plain + sizeof plain, std::fabs(amount), std::chars_format::fixed, 2);
    if (res.ec != std::errc())
        return formatMoneyGeneral(amount);
    // Amounts that round to zero carry no sign. The double nearest 0.005 lies above it, so
    // exactly the amounts below it round to 0.00.
    const char* begin = amount <= -0.005 ? plain : plain + 1;
    return platform::GroupThousands(std::string_view(begin, std::size_t(res.ptr - begin)));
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
