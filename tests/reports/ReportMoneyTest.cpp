// Report sums in whole cents: the same text as the money format, exact however many
// amounts are added, and never an exponent.
#include "ReportFixture.h"
#include "model/Module1.h"
#include "platform/Text.h"
#include "reports/ReportMoney.h"
#include "reports/ReportRows.h"

#include <gtest/gtest.h>

using reports::Cents;

TEST(ReportMoney, OneAmountReadsAsTheMoneyTextShowsIt)
{
    const double amounts[] = {0,      -0.0,    0.5,        -0.75,      1.005, 0.285,  1.115,         2.675,
                              12.345, -12.345, 1234.56,    -1234.56,   0.125, -0.125, 0.001,         -0.004,
                              1e7,    1e9,     2147483647, 4294967296, 1e15,  1e16,   123456789.995, 1e30};
    for (double a : amounts) {
        EXPECT_EQ(Cents::Of(a).MoneyText(), Module1::formatMoney(a)) << a;
        EXPECT_EQ(platform::Val(Cents::Of(a).PlainText()), platform::Val(Module1::formatMoney(a).remove(u','))) << a;
    }
}

TEST(ReportMoney, SumsKeepEveryCentWhereDoublesDrift)
{
    // A ten-cent amount added a million times.
    Cents dimes;
    double naive = 0;
    for (int i = 0; i < 1000000; ++i) {
        dimes += Cents::Of(0.10);
        naive += 0.10;
    }
    EXPECT_EQ(dimes.MoneyText(), QStringLiteral("100,000.00"));
    EXPECT_NE(naive, 100000.0) << "the double sum drifts";

    // A large balance and a few cents: the double sum loses them.
    Cents big = Cents::Of(90000000000000.00) + Cents::Of(0.01) + Cents::Of(0.01) + Cents::Of(0.01);
    EXPECT_EQ(big.MoneyText(), QStringLiteral("90,000,000,000,000.03"));
    EXPECT_NE(Module1::formatMoney(90000000000000.00 + 0.01 + 0.01 + 0.01), big.MoneyText());

    // Far beyond any ledger: still digits, never an exponent.
    Cents huge = Cents::Of(1e30) + Cents::Of(1e30);
    EXPECT_EQ(huge.PlainText(), QStringLiteral("2000000000000000039769249677312.00"));
    EXPECT_EQ(huge.MoneyText(), QStringLiteral("2,000,000,000,000,000,039,769,249,677,312.00"));
    EXPECT_EQ((-Cents::Of(1234567.5)).PlainText(), QStringLiteral("-1234567.50"));
}

TEST(ReportMoney, NegativeCellsAreThoseReadingBelowZero)
{
    for (const char* red : {"-12.50", "-.75", "-1,234.56", "-5 off coupon", " -3"})
        EXPECT_TRUE(reports::ReadsNegative(QString::fromUtf8(red))) << red;
    for (const char* black :
         {"0.00", "12.50", "1,234.56", "12/31/2024", "Groceries", "", "-", "-0.00", "- 5", "__________"})
        EXPECT_FALSE(reports::ReadsNegative(QString::fromUtf8(black))) << black;
}
