/*
 * Covers the money text and reading it back, the parsing of category lines, the shared category
 * list and the cached read of the default category file. formatMoney groups thousands with commas,
 * rounds to two decimals and writes no sign on zero; Val2 turns that text back into a number.
 * Module1::myCategories and the DefaultCats cache are shared across tests, so the tests that
 * change them reset them when they finish.
 */
#include "model/Module1.h"
#include "platform/Folders.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

TEST(Money, FormatsWithGroupingTwoDecimalsAndALeadingZero)
{
    // Worked cases: -0.004 rounds to zero and loses its sign, and 999.999 rounds up into a new
    // thousands group, giving 1,000.00.
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {-1234.5, "-1,234.50"},
        {1234.567, "1,234.57"},
        {0, "0.00"},
        {-0.0, "0.00"},
        {-0.004, "0.00"},
        {0.5, "0.50"},
        {-0.5, "-0.50"},
        {0.07, "0.07"},
        {12, "12.00"},
        {999.999, "1,000.00"},
        {100000, "100,000.00"},
        {-1000000, "-1,000,000.00"},
        {1234567890.12, "1,234,567,890.12"},
        {-98765432109.5, "-98,765,432,109.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Module1::formatMoney(c.amount), c.text) << c.amount;
}

TEST(Money, Val2ReadsFormattedAmountsBackToTheCent)
{
    EXPECT_EQ(Module1::Val2(QStringLiteral("1,234.57")), 1234.57);
    EXPECT_EQ(Module1::Val2(QStringLiteral("-1,234.50")), -1234.5);
    EXPECT_EQ(Module1::Val2(QString()), 0.0);
    EXPECT_EQ(Module1::Val2(QStringLiteral("abc")), 0.0);
    // Commas are dropped wherever they stand, not only between groups of three digits.
    EXPECT_EQ(Module1::Val2(QStringLiteral("1,0,0")), 100.0);

    // Every cent value, across magnitudes, survives formatMoney then Val2.
    for (long long cents : {0LL, 1LL, -1LL, 50LL, -99LL, 12345LL, -123456789LL, 99999999999LL, 123456789012345LL}) {
        // Dividing whole cents by 100 gives the nearest double, and the check demands that exact
        // double back, with up to 15 digits here.
        const double amount = double(cents) / 100.0;
        EXPECT_EQ(Module1::Val2(Module1::formatMoney(amount)), amount) << cents;
    }
    for (double amount : {1234.567, -0.125, 2.675, 1e9 / 3}) {
        // Between cents, formatMoney must round the way Qt's fixed notation does, even for binary
        // edge cases such as 2.675 and -0.125. The result must also stay within half a cent, plus
        // a small allowance for binary error.
        EXPECT_EQ(Module1::Val2(Module1::formatMoney(amount)), Module1::Val2(QString::number(amount, 'f', 2)))
            << amount;
        EXPECT_LE(std::abs(Module1::Val2(Module1::formatMoney(amount)) - amount), 0.005 + 1e-9);
    }
}

TEST(Categories, ParsesOneLinePerCategory)
{
    // The text before the first comma picks the kind: 0 or no number means an expense, and any
    // other number means income. The name runs to the next comma, untrimmed.
    const struct {
        const char* line;
        const char* name;
        bool income;
    } cases[] = {
        {"1,Salary", "Salary", true},    {"0,Groceries", "Groceries", false},
        {"2,Bonus", "Bonus", true},      {"x,Misc", "Misc", false},
        {",Misc", "Misc", false},        {"1,", "", true},
        {"1, Salary", " Salary", true},  {"0,Auto,Fuel", "Auto", false},
        {"-1,Refund ", "Refund ", true}, {"Groceries", "Groceries", false}, // no comma: the whole line names an expense
    };
    for (const auto& c : cases) {
        const cCategory cat(QString::fromUtf8(c.line));
        EXPECT_EQ(cat.Name, c.name) << c.line;
        EXPECT_EQ(cat.isIncome, c.income) << c.line;
    }
}

TEST(Categories, CreateCategoriesReplacesTheListInOrderSkippingBlankLines)
{
    // Lines end in CR. The second call replaces the list, and blank or whitespace-only lines add
    // nothing.
    Module1::CreateCategories(QStringLiteral("0,Old\r"));
    Module1::CreateCategories(QStringLiteral("1,Salary\r\r  \t\r0,Food\r0,Auto"));
    ASSERT_EQ(Module1::myCategories.size(), 3u);
    EXPECT_EQ(Module1::myCategories[0].Name, "Salary");
    EXPECT_TRUE(Module1::myCategories[0].isIncome);
    EXPECT_EQ(Module1::myCategories[1].Name, "Food");
    EXPECT_EQ(Module1::myCategories[2].Name, "Auto");
    Module1::CreateCategories(QString());
    EXPECT_TRUE(Module1::myCategories.empty());
}

TEST(Categories, DefaultCatsIsReadOncePerRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::SetResourcesFolderForTesting(dir.path());
    const QString path = dir.filePath(QStringLiteral("DefaultCats.txt"));
    auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };

    // A missing file gives empty text, and that result is kept. A file written afterwards is
    // therefore not seen until the cache is reset.
    Module1::ResetDefaultCatsForTesting();
    EXPECT_EQ(Module1::DefaultCats(), QString()); // missing: empty, and not retried
    write("1,Salary\r");
    EXPECT_EQ(Module1::DefaultCats(), QString());

    Module1::ResetDefaultCatsForTesting();
    EXPECT_EQ(Module1::DefaultCats(), "1,Salary\r");
    write("0,Other\r");
    EXPECT_EQ(Module1::DefaultCats(), "1,Salary\r");

    // Restores the default folder and clears the cache, so later tests read the shipped file.
    platform::SetResourcesFolderForTesting(QString());
    Module1::ResetDefaultCatsForTesting();
}

TEST(Categories, ShippedDefaultTextKeepsItsCrLineEnds)
{
    Module1::ResetDefaultCatsForTesting();
    const QString text = Module1::DefaultCats();
    Module1::ResetDefaultCatsForTesting();
    ASSERT_FALSE(text.isEmpty()) << "Resources/DefaultCats.txt beside bin/";
    // The shipped file separates lines with CR only, the ending CreateCategories splits on.
    EXPECT_FALSE(text.contains(QChar(10)));
    Module1::CreateCategories(text);
    ASSERT_FALSE(Module1::myCategories.empty());
    EXPECT_EQ(Module1::myCategories[0].Name, "Salary");
    EXPECT_TRUE(Module1::myCategories[0].isIncome);
    Module1::myCategories.clear();
}
