#include "reports/ReportMoney.h"

#include "platform/Text.h"

#include <cmath>
#include <limits>

namespace reports {
namespace {

constexpr __int128 kLimit = __int128(1000000000000000000LL) * 1000000000000000000LL; // 10^36 cents

__int128 Clamp(__int128 v) { return v > kLimit ? kLimit : (v < -kLimit ? -kLimit : v); }

// "-1234.50": sign, whole digits, point and two decimals.
QString Text(__int128 cents, bool grouped)
{
    const bool negative = cents < 0;
    __int128 size = negative ? -cents : cents;
    // Written from the right: two decimals, the point, then the whole digits.
    char buf[48];
    char* p = buf + sizeof buf;
    const int frac = int(size % 100);
    *--p = char('0' + frac % 10);
    *--p = char('0' + frac / 10);
    *--p = '.';
    size /= 100;
    do {
        *--p = char('0' + int(size % 10));
        size /= 10;
    } while (size > 0);
    if (negative)
        *--p = '-';
    const std::string_view plain(p, std::size_t(buf + sizeof buf - p));
    return grouped ? platform::GroupThousands(plain) : QString::fromLatin1(plain.data(), qsizetype(plain.size()));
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
