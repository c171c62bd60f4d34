#include "register/RegisterText.h"

#include "model/Module1.h"

#include <charconv>
#include <cmath>

namespace registerText {

QString Money(double amount)
{
    // Values the shared formatter must decide: non-finite ones, very large ones, and
    // exact half-cent ties (x.125, x.625 ...), which it rounds away from zero while
    // to_chars rounds them to even. Everything else has one correct rounding.
    const double eighths = amount * 8.0;
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e15
        || (eighths == std::floor(eighths) && std::fmod(eighths, 2.0) != 0.0))
        return Module1::formatMoney(amount);

    char digits[32];
    const auto res = std::to_chars(digits, digits + sizeof digits, std::fabs(amount), std::chars_format::fixed, 2);
    if (res.ec != std::errc())
        return Module1::formatMoney(amount);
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

} // namespace registerText
