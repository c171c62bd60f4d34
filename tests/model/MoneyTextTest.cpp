// The money text rounds as fixed notation does, whichever way it is reached: short
// amounts go through a fast path, ties, large and non-finite ones through Qt's fixed notation.
#include "model/Module1.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Qt's fixed notation to cents, without the grouping and with no sign on zero.
QString FixedCents(double d)
{
    // Infinities and NaN print with no decimal point, hence the appended .00, which formatMoney
    // must match; -inf.00 below shows this.
    QString text = QString::number(d, 'f', 2);
    if (!text.contains(u'.'))
        text += QStringLiteral(".00");
    // Small negatives such as -0.004, and -0.0 itself, print as -0.00 here. The money text puts no
    // sign on zero.
    return text == u"-0.00" ? QStringLiteral("0.00") : text;
}

} // namespace

TEST(Money, RoundsAsFixedNotationOnEveryPath)
{
    const double cases[] = {0,
                            -0.0,
                            0.004,
                            -0.004,
                            -0.005,
                            0.005,
                            0.125,
                            -0.125,
                            0.375,
                            0.625,
                            0.875,
                            1.005,
                            2.675,
                            999.995,
                            999999.999,
                            1234567.891,
                            -1234567.891,
                            12345678.9,
                            1e14 + 0.25,
                            1e15,
                            -1e16,
                            1e300,
                            5e-324,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            100,
                            1000,
                            -1000000,
                            0.1 + 0.2};
    for (double d : cases)
        EXPECT_EQ(Module1::formatMoney(d).remove(u','), FixedCents(d)) << d;
    // 1e300 has 301 integer digits, so 100 commas and the 3 characters of .00 follow them.
    EXPECT_EQ(Module1::formatMoney(1e300).size(), 301 + 100 + 3);
    EXPECT_EQ(Module1::formatMoney(-std::numeric_limits<double>::infinity()), QStringLiteral("-inf.00"));

    // A fixed seed keeps the 20000 inputs the same on every run.
    std::mt19937_64 gen(7);
    for (int i = 0; i < 20000; ++i) {
        double d;
        if (i % 2) {
            // Odd rounds use whole thousandths between -2e9 and 2e9, whose third decimal makes the
            // rounding matter.
            d = double(std::int64_t(gen() % 4000000000000ULL) - 2000000000000LL) / 1000.0;
        } else {
            // Even rounds reinterpret raw 64-bit patterns as doubles, which reaches subnormals,
            // huge values, infinities and NaNs.
            const std::uint64_t bits = gen();
            std::memcpy(&d, &bits, sizeof d);
        }
        // ASSERT stops at the first mismatch instead of reporting thousands of them.
        ASSERT_EQ(Module1::formatMoney(d).remove(u','), FixedCents(d)) << d;
    }
}
