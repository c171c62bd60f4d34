// The money text's fast path must read exactly as its general path.
#include "model/Module1.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

TEST(Money, FastPathMatchesTheGeneralPath)
{
    const double cases[] = {0, -0.0, 0.004, -0.004, -0.005, 0.005, 0.125, -0.125, 0.375, 0.625, 0.875, 1.005,
                            2.675, 999.995, 999999.999, 1234567.891, -1234567.891, 12345678.9, 1e14 + 0.25,
                            1e15, -1e16, 1e300, 5e-324, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), 100, 1000, -1000000, 0.1 + 0.2};
    for (double d : cases)
        EXPECT_EQ(Module1::formatMoney(d), Module1::formatMoneyGeneral(d)) << d;

    std::mt19937_64 gen(7);
    for (int i = 0; i < 20000; ++i) {
        double d;
        if (i % 2) {
            d = double(std::int64_t(gen() % 4000000000000ULL) - 2000000000000LL) / 1000.0;
        } else {
            const std::uint64_t bits = gen();
            std::memcpy(&d, &bits, sizeof d);
        }
        ASSERT_EQ(Module1::formatMoney(d), Module1::formatMoneyGeneral(d)) << d;
    }
}
