/*
 * Tests the entry rules: reading m/d/y text into a date against a reference "now", turning payment
 * and deposit cells into one signed amount and back, deciding which cell text counts as an amount,
 * reading check numbers, deciding when a new record forces a resort, and finding the day digits in
 * date text. Table-driven cases run under SCOPED_TRACE so a failure names the text that caused it.
 */
#include "entry/EntryRules.h"

#include <gtest/gtest.h>

using namespace entry;
using platform::Date;

TEST(EntryDate, TextsThatNameADay)
{
    // The cases expect hour 14 and second 5 on every result, so the time of day comes from now.
    // "3/15/24" and "3/15/97" are expected as 2024 and 1997, "3/15/7" as year 7, "3.9/15/2024" as
    // March, and a trailing "10:15" is accepted.
    const Date now = Date::FromFields(2025, 6, 10, 14, 30, 5);
    struct Case {
        const char* text;
        int year, month, day;
    };
    const Case cases[] = {
        {"3/15/24", 2024, 3, 15}, {"3/15/2024", 2024, 3, 15},      {"3/15/7", 7, 3, 15},
        {"03/05/07", 2007, 3, 5}, {"2/29/2024", 2024, 2, 29},      {"12/31/1899", 1899, 12, 31},
        {"1/1/1899", 1899, 1, 1}, {" 3/15/24 ", 2024, 3, 15},      {"3.9/15/2024", 2024, 3, 15},
        {"3/15/97", 1997, 3, 15}, {"03/18/24 10:15", 2024, 3, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = ParseEntryDate(c.text, now);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Year(), c.year);
        EXPECT_EQ(d->Month(), c.month);
        EXPECT_EQ(d->Day(), c.day);
        EXPECT_EQ(d->Hour(), 14); // the time of the commit
        EXPECT_EQ(d->Second(), 5);
    }
}

TEST(EntryDate, TextsRefused)
{
    const Date now = Date::FromFields(2025, 6, 10);
    // Refused are impossible days such as 2/30 or 2/29/2023, zero or empty parts, year 0 or five
    // digits, signs, and trailing words such as "noon".
    for (const char* text :
         {"3/15", "3-15-2024", "3/15/2024/1", "", "13/45/2024", "2/30/2024", "2/29/2023", "0/10/2024", "3/0/24",
          "3//2024", "a/b/c", "3/15/0", "3/15/99999", "3/15/-5", "3/15/2x", "3/15/24 noon"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseEntryDate(text, now));
    }
    // HasThreeDateParts only counts the parts, so "13/45/2024" passes here even though the date
    // itself is refused.
    EXPECT_TRUE(HasThreeDateParts("13/45/2024"));
    EXPECT_FALSE(HasThreeDateParts("3/15"));
    EXPECT_FALSE(HasThreeDateParts("3/15/2024/1"));
}

TEST(EntryAmount, PaymentWinsOverDeposit)
{
    // A nonzero payment wins and becomes negative; "-5" as payment yields +5. A payment of "0"
    // falls through to the deposit, and two empty cells give 0.
    EXPECT_DOUBLE_EQ(EntryAmount("12.50", "100"), -12.5);
    EXPECT_DOUBLE_EQ(EntryAmount("", "1,234.56"), 1234.56);
    EXPECT_DOUBLE_EQ(EntryAmount("0", "1,234.56"), 1234.56);
    EXPECT_DOUBLE_EQ(EntryAmount("", ""), 0);
    EXPECT_DOUBLE_EQ(EntryAmount("-5", ""), 5);
    EXPECT_DOUBLE_EQ(EntryAmount("1,000.00", ""), -1000);
}

TEST(EntryAmount, CellsThatReadAsAnAmount)
{
    const struct {
        const char* text;
        bool amount;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"12", true},
        {"12.50", true},
        {"1,234.56", true},
        {" 8.00 ", true},
        {"-5", true},
        {"+5", true},
        {".5", true},
        {"5.", true},
        {"0", true},
        {"0.00", true},
        {"abc", false},
        {"$20.00", false},
        {"(8.00)", false},
        {"20.00$", false},
        {"12abc", false},
        {"1e3", false},
        {"1.2.3", false},
        {"-", false},
        {".", false},
        {"- 5", false},
        {"5 0", false},
        {"--5", false},
        {"inf", false},
        {"nan", false},
        {"0x10", false},
        {"+,", false},
        // A comma only groups thousands: after a digit, before exactly three digits.
        {"1,234", true},
        {"1,234,567", true},
        {"-1,234,567.89", true},
        {"1234,567", true},
        {"1,234.", true},
        {"12,34", false},
        {"1,2,3", false},
        {"-5,00", false},
        {"0,500", false}, // no thousands follow a whole part of zeros
        {"-0,123", false},
        {"000,123", false},
        {"0,000", false},
        {"10,500", true},
        {"0.500", true},
        {"1,2345", false},
        {"1,23", false},
        {"1.234,56", false},
        {"1,234,56", false},
        {",123", false},
        {"-,5", false},
        {", 5,", false},
        {"5,", false},
        {"5, 0", false},
        {",", false},
        {"1,,234", false},
        {"1 ,234", false},
        // Below ten thousand billion in size; from there on a balance loses its cents.
        {"9,999,999,999,999.99", true},
        {"-9999999999999.99", true},
        {"0009999999999999", true},
        {"10,000,000,000,000", false},
        {"-10000000000000.00", false},
        {"99999999999999999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsEntryAmount(c.text), c.amount);
    }
    // Digits beyond what a double holds would read as 0.
    EXPECT_FALSE(IsEntryAmount(QString(400, u'9')));
    // Four hundred zeros still read as 0, which is within the size limit, so the text is accepted.
    EXPECT_TRUE(IsEntryAmount(QString(400, u'0')));
}

TEST(EntryAmount, CheckNumberCutTowardZero)
{
    // The fraction is cut off ("12.9" gives 12), and "1,234" gives 1, so the comma is not read as
    // a thousands separator here.
    EXPECT_EQ(EntryCheckNumber("12.9"), 12);
    EXPECT_EQ(EntryCheckNumber("1,234"), 1);
    EXPECT_EQ(EntryCheckNumber(""), 0);
}

TEST(EntryAmount, CellsForAnAmount)
{
    // A negative amount fills the payment cell with its magnitude at two decimals; zero goes to
    // the deposit cell as "0.00".
    EXPECT_EQ(AmountCellsFor(-12.5).payment, "12.50");
    EXPECT_EQ(AmountCellsFor(-12.5).deposit, "");
    EXPECT_EQ(AmountCellsFor(0).payment, "");
    EXPECT_EQ(AmountCellsFor(0).deposit, "0.00");
}

TEST(EntryPlacement, ResortOnlyForAnEarlierDay)
{
    // Builds a record dated to the given day and hour, leaving everything else default.
    auto dated = [](int y, int m, int d, int h) {
        auto r = std::make_shared<cRecord>();
        r->txDate = Date::FromFields(y, m, d, h);
        return r;
    };
    std::vector<cRecordPtr> ledger;
    // An empty ledger never needs a resort.
    EXPECT_FALSE(NewRecordNeedsResort(ledger, Date::FromFields(2024, 1, 1)));
    ledger.push_back(dated(2024, 3, 15, 18));
    // An earlier hour on the same day as the last record is no reason to resort; only an earlier
    // calendar day is.
    EXPECT_FALSE(NewRecordNeedsResort(ledger, Date::FromFields(2024, 3, 15, 9)));
    EXPECT_FALSE(NewRecordNeedsResort(ledger, Date::FromFields(2024, 3, 16)));
    EXPECT_TRUE(NewRecordNeedsResort(ledger, Date::FromFields(2024, 3, 14, 23)));
    ledger.push_back(std::make_shared<cRecord>()); // no date: 1/1/1899
    EXPECT_FALSE(NewRecordNeedsResort(ledger, Date::FromFields(1899, 1, 1)));
    EXPECT_TRUE(NewRecordNeedsResort(ledger, Date::FromFields(1898, 12, 31)));
}

TEST(EntryPlacement, DayDigitsOfTheDateText)
{
    // start and length index the day digits within the text: in "11/5/2024" the day is one
    // character at index 3. Text without slashes yields length 0.
    EXPECT_EQ(DayDigits("11/5/2024").start, 3);
    EXPECT_EQ(DayDigits("11/5/2024").length, 1);
    EXPECT_EQ(DayDigits("3/15/2024").start, 2);
    EXPECT_EQ(DayDigits("3/15/2024").length, 2);
    EXPECT_EQ(DayDigits("315").length, 0);
}
