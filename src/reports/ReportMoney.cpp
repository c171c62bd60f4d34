#include "reports/ReportMoney.h"

#include <cmath>
#include <limits>

namespace reports {
namespace {

constexpr __int128 kLimit = __int128(1000000000000000000LL) * 1000000000000000000LL; // 10^36 cents

__int128 Clamp(__int128 v) { return v > kLimit ? kLimit : (v < -kLimit ? -kLimit : v); }

// The digits of a non-negative value.
QString Digits(__int128 v)
{
    char buf[48];
    int n = 0;
    do {
        buf[n++] = char('0' + int(v % 10));
        v /= 10;
    } while (v > 0);
    QString out(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        out[i] = QLatin1Char(buf[n - 1 - i]);
    return out;
}

QString Text(__int128 cents, bool grouped)
{
    const bool negative = cents < 0;
    const __int128 size = negative ? -cents : cents;
    const QString whole = Digits(size / 100);
    const int frac = int(size % 100);
    QString out;
    out.reserve(whole.size() + whole.size() / 3 + 5);
    if (negative)
        out += u'-';
    const qsizetype lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (grouped && i > 0 && (i - lead) % 3 == 0)
            out += u',';
        out += whole[i];
    }
    out += u'.';
    out += QLatin1Char(char('0' + frac / 10));
    out += QLatin1Char(char('0' + frac % 10));
    return out;
}

} // namespace

Cents Cents::Of(double amount)
{
    Cents c;
    if (!std::isfinite(amount))
        return c;
    // Away from a half cent the product rounds like the money text; close to one, or for
    // amounts where the product loses cents, the text's own rounding decides.
    if (std::fabs(amount) < 2147483648.0) {
        const double scaled = amount * 100.0;
        const double frac = std::fabs(scaled - std::trunc(scaled));
        if (std::fabs(frac - 0.5) > 1e-4) {
            c.value_ = std::llround(scaled);
            return c;
        }
    }
    const QString text = QString::number(amount, 'f', 2);
    __int128 v = 0;
    for (const QChar ch : text) {
        if (ch.isDigit()) {
            if (v > kLimit)
                break;
            v = v * 10 + ch.digitValue();
        }
    }
    v = Clamp(v);
    c.value_ = text.startsWith(u'-') ? -v : v;
    return c;
}

Cents& Cents::operator+=(const Cents& other)
{
    value_ = Clamp(value_ + other.value_);
    return *this;
}

Cents Cents::operator-() const
{
    Cents c;
    c.value_ = -value_;
    return c;
}

QString Cents::MoneyText() const { return Text(value_, true); }
QString Cents::PlainText() const { return Text(value_, false); }

} // namespace reports
