/*
 * Tests cRecord's date reading and writing, its constructors by kind, and its income lookup. A
 * fixture pins the clock at 10:20:30 on 31 January 2021. SetDate gives every date it accepts that
 * time of reading, and clears the date on text naming no calendar date while other fields stay.
 * Kind 2 reads QIF transaction text, kind 3 leaves every field empty, and isIncome checks the
 * category against Module1::myCategories.
 */
#include "model/Module1.h"
#include "model/cRecord.h"

#include <gtest/gtest.h>

using platform::Date;

namespace {

// Fixes "now" on the 31st of a month so that a date built field by field on today
// would carry into the next month.
class RecordTest : public ::testing::Test {
protected:
    // Now points at now_, which lives as long as the fixture. TearDown clears that pointer and
    // also the shared category list that the isIncome cases fill.
    void SetUp() override { Date::SetNowForTesting(&now_); }
    void TearDown() override
    {
        Date::SetNowForTesting(nullptr);
        Module1::myCategories.clear();
    }
    const Date now_ = Date::FromFields(2021, 1, 31, 10, 20, 30);
};

} // namespace

TEST_F(RecordTest, SetDateReadsTheCalendarDateNamedWithTheTimeOfReading)
{
    // Relative to 2021, 21 gives 2021 and 97 gives 1997. Three digits count from 1900, so 099 is
    // 1999, while four digits are read literally.
    const struct {
        const char* text;
        int y, m, d;
    } cases[] = {
        {"3/15/2021", 2021, 3, 15},
        {"03/05/2021", 2021, 3, 5},
        {"1/1/1899", 1899, 1, 1},
        {"3/15/21", 2021, 3, 15}, // two digits: the nearest century
        {"3/15/97", 1997, 3, 15},
        {"3/15/0097", 97, 3, 15}, // as the program writes an early year
        {"3/15/2021/7", 2021, 3, 15},
        {"2/15/2021", 2021, 2, 15}, // read on the 31st
        {"4/30/2021", 2021, 4, 30},
        {"2/29/2024", 2024, 2, 29},
        {"12/31/1999", 1999, 12, 31},
        // Other programs store a time or more after the year, which is not read.
        {"3/15/2021 10:15:00.250", 2021, 3, 15},
        {"3/16/2021 1:00 PM EST", 2021, 3, 16},
        {"3/17/2021.", 2021, 3, 17},
        {"3/18/2021T10:15", 2021, 3, 18},
        {"3/25/099", 1999, 3, 25},
    };
    for (const auto& c : cases) {
        cRecord r;
        r.SetDate(QString::fromUtf8(c.text));
        ASSERT_TRUE(r.txDate.has_value()) << c.text;
        EXPECT_EQ(r.txDate->Year(), c.y) << c.text;
        EXPECT_EQ(r.txDate->Month(), c.m) << c.text;
        EXPECT_EQ(r.txDate->Day(), c.d) << c.text;
        EXPECT_EQ(r.txDate->Hour(), 10) << c.text;
        EXPECT_EQ(r.txDate->Minute(), 20) << c.text;
        EXPECT_EQ(r.txDate->Second(), 30) << c.text;
    }
}

TEST_F(RecordTest, SetDateLeavesNoDateForATextNamingNoCalendarDateAndKeepsTheRest)
{
    // Each text lacks a year or separator, has a non-number, or names a day the calendar lacks,
    // such as 29 February 2023 or 31 April; year 0 is also refused.
    for (const char* text : {"", "3/15", "3152021", "13/1/2021", "0/5/2021", "2/30/2021", "2/29/2023", "4/31/2021",
                             "1/32/2021", "1/0/2021", "x/5/2021", "3/15/0", "3/15/abc"}) {
        cRecord r;
        // A valid date is set first so each bad text is seen to clear it, not merely leave it
        // unset.
        r.SetDate(QStringLiteral("3/15/2021"));
        r.Payee = QStringLiteral("Grocer");
        r.Amount = -12.5;
        r.SetDate(QString::fromUtf8(text));
        EXPECT_FALSE(r.txDate.has_value()) << text;
        EXPECT_EQ(r.Payee, "Grocer");
        EXPECT_EQ(r.Amount, -12.5);
    }
}

TEST_F(RecordTest, DateTextWritesNoDateAs1899AndReadsBackAsThatDay)
{
    cRecord r;
    EXPECT_EQ(r.DateText(), "1/1/1899");
    // Reading 1/1/1899 back gives a real date, so the round trip turns undated into dated while
    // the text stays the same.
    r.SetDate(r.DateText());
    ASSERT_TRUE(r.txDate.has_value());
    EXPECT_EQ(r.DateText(), "1/1/1899");
    // Leading zeros are dropped when the date is written.
    r.SetDate(QStringLiteral("03/05/2021"));
    EXPECT_EQ(r.DateText(), "3/5/2021");
}

TEST_F(RecordTest, ConstructorsSetIndexByKind)
{
    // The default record has index -1, while the kinds below set 0.
    const cRecord empty;
    EXPECT_EQ(empty.index, -1);
    EXPECT_FALSE(empty.txDate.has_value());

    const cRecord qif(2, QStringLiteral("PCorner Shop\rT-1,234.50"));
    EXPECT_EQ(qif.index, 0);
    EXPECT_FALSE(qif.txDate.has_value());
    EXPECT_EQ(qif.Payee, "Corner Shop");
    EXPECT_EQ(qif.Amount, -1234.5);

    // Kind 3 reads nothing from the text, so every field keeps its empty value.
    const cRecord other(3, QStringLiteral("PCorner Shop"));
    EXPECT_EQ(other.index, 0);
    EXPECT_FALSE(other.txDate.has_value());
    EXPECT_TRUE(other.Payee.isEmpty());
    EXPECT_EQ(other.Amount, 0);
    EXPECT_EQ(other.CheckNumber, 0);
    EXPECT_TRUE(other.Category.isEmpty());
    EXPECT_TRUE(other.Memo.isEmpty());
}

TEST_F(RecordTest, QifRecordCopiesEveryFieldOfTheTransaction)
{
    const cRecord r(2, QStringLiteral("D03/05/21\rN1042\rPRent \rT-950.00\rLHousing \rMMarch"));
    ASSERT_TRUE(r.txDate.has_value());
    EXPECT_EQ(r.DateText(), "3/5/2021");
    // The hour is the fixture's 10, taken as the time of reading, and the two-digit 21 becomes
    // 2021.
    EXPECT_EQ(r.txDate->Hour(), 10);
    EXPECT_EQ(r.CheckNumber, 1042);
    EXPECT_EQ(r.Payee, "Rent ");
    EXPECT_EQ(r.Amount, -950.0);
    EXPECT_EQ(r.Category, "Housing");
    EXPECT_EQ(r.Memo, "March");
    EXPECT_EQ(r.index, 0);
}

TEST_F(RecordTest, IsIncomeLooksForAnyIncomeEntryOfTheSameNameIgnoringCase)
{
    // The category is compared with every entry's name, ignoring case, and any matching income
    // entry makes it income. An empty category matches an empty income name.
    const struct {
        const char* categories; // category text
        const char* category;
        bool income;
    } cases[] = {
        {"1,Salary\r", "salary", true},
        {"0,Bonus\r1,BONUS\r", "Bonus", true}, // an expense entry does not end the search
        {"1,Bonus\r0,Bonus\r", "bonus", true},
        {"0,Groceries\r", "Groceries", false},
        {"1, Salary\r", "Salary", false}, // the blank belongs to the name
        {"1,Salary\r", "Wages", false},
        {"", "Salary", false},
        {"1,Salary\r", "", false},
        {"1,\r", "", true},
    };
    for (const auto& c : cases) {
        Module1::CreateCategories(QString::fromUtf8(c.categories));
        cRecord r;
        r.Category = QString::fromUtf8(c.category);
        EXPECT_EQ(r.isIncome(), c.income) << c.categories << " / " << c.category;
    }
}
