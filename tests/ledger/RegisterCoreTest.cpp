// The register's logic without a window: order, comparators, date ranges and the row that
// shows a record.
#include "LedgerFixtures.h"
#include "ledger/Register.h"

#include <QStringList>
#include <gtest/gtest.h>

using ledger::DateRange;
using platform::Date;
using testledger::Day;

namespace {

// Shortens the fixture's record builder to the fields these tests vary: date, payee, amount, index
// and category. The two other arguments are passed as 0 and empty.
cRecordPtr Rec(std::optional<Date> date, QString payee, double amount, std::int64_t index = 0, QString category = {})
{
    return testledger::MakeRecord(date, std::move(payee), amount, 0, std::move(category), {}, index);
}

// Collects payees in vector order so a whole sorted sequence can be checked with one comparison.
// It dereferences each pointer, so it takes only vectors without nulls.
QStringList Payees(const std::vector<cRecordPtr>& records)
{
    QStringList out;
    for (const cRecordPtr& r : records)
        out << r->Payee;
    return out;
}

} // namespace

TEST(RegisterOrder, DayThenIndexWithUndatedAsFirstOfJanuary1899)
{
    // Expected order, traced: undated records sort as 1 January 1899, so on that day indexes 1, 5
    // and 8 give Undated low, Dated 1899, Undated high. 31 December 2020 follows, then 1 May 2021
    // by index 3, 9, 9. The two index-9 records tie once the time is dropped and keep their input
    // order.
    std::vector<cRecordPtr> records = {
        Rec(Day(2021, 5, 1, 18, 30), "May late index", 1, 9),
        Rec(Day(2021, 5, 1, 6, 0), "May early index", 2, 3),
        Rec(std::nullopt, "Undated high", 3, 8),
        Rec(Day(1899, 1, 1, 12), "Dated 1899", 4, 5),
        Rec(std::nullopt, "Undated low", 5, 1),
        Rec(Day(2020, 12, 31), "New year's eve", 6, 0),
        Rec(Day(2021, 5, 1), "May same index", 7, 9),
    };
    // Sorts in place by day, then index. As the midnight check shows, each dated record that is
    // compared loses its time of day.
    ledger::SortRegister(records);
    EXPECT_EQ(Payees(records),
              (QStringList{"Undated low", "Dated 1899", "Undated high", "New year's eve", "May early index",
                           "May late index", "May same index"}));
    for (const cRecordPtr& r : records) {
        if (r->txDate) {
            EXPECT_EQ(r->txDate->TotalSeconds() % 86400, 0) << r->Payee.toStdString(); // left at midnight
        }
    }
    // Being counted as 1899 for ordering does not give an undated record a date; its optional
    // stays empty.
    EXPECT_FALSE(records[0]->txDate);

    // Renumber writes each record's position, 0 to size minus one, into its index.
    ledger::Renumber(records);
    for (std::size_t p = 0; p < records.size(); ++p)
        EXPECT_EQ(records[p]->index, std::int64_t(p));

    // The comparator is what cuts times to midnight, and a single record never reaches it.
    std::vector<cRecordPtr> one = {Rec(Day(2021, 1, 1, 15), "alone", 1)};
    ledger::SortRegister(one);
    EXPECT_EQ(one[0]->txDate->Hour(), 15); // nothing compared, nothing changed

    // A null entry makes SortRegister throw std::runtime_error instead of dereferencing it.
    std::vector<cRecordPtr> broken = {Rec(Day(2021, 1, 1), "a", 1), nullptr};
    EXPECT_THROW(ledger::SortRegister(broken), std::runtime_error);
}

TEST(RegisterOrder, Comparators)
{
    using Compare = int (*)(const cRecord&, const cRecord&);
    // CompareDateIndex takes non-const references and changes them. The lambda compares copies so
    // each case's records stay intact, and having no captures it converts to the Compare pointer.
    const auto dateIndex = [](const cRecord& a, const cRecord& b) {
        cRecord x = a, y = b;
        return ledger::CompareDateIndex(x, y);
    };
    // Expectations are exactly -1, 0 or 1, so each comparator must return those values here, not
    // merely the right sign.
    struct Case {
        const char* what;
        Compare compare;
        cRecordPtr a, b;
        int expected;
    } cases[] = {
        {"same day, index decides", dateIndex, Rec(std::nullopt, "", 0, 2), Rec(Day(1899, 1, 1, 15), "", 0, 1), 1},
        {"time of day not counted", dateIndex, Rec(Day(2021, 1, 1, 10), "", 0, 0), Rec(Day(2021, 1, 1, 9), "", 0, 0),
         0},
        {"earlier day first", dateIndex, Rec(Day(2021, 1, 1), "", 0, 9), Rec(Day(2021, 1, 2), "", 0, 0), -1},
        {"date counts the time", ledger::CompareDate, Rec(Day(2021, 1, 1, 10), "", 0), Rec(Day(2021, 1, 1, 9), "", 0),
         1},
        {"undated is 1899", ledger::CompareDate, Rec(std::nullopt, "", 0), Rec(Day(1899, 1, 1), "", 0), 0},
        {"category ignores case", ledger::CompareCategory, Rec(Day(2021, 1, 2), "", 0, 0, "food"),
         Rec(Day(2021, 1, 1), "", 0, 0, "Food"), 0},
        {"category order", ledger::CompareCategory, Rec(std::nullopt, "", 0, 0, "Food"),
         Rec(std::nullopt, "", 0, 0, "Gas"), -1},
        {"blanks count", ledger::CompareCategory, Rec(std::nullopt, "", 0, 0, " Food"),
         Rec(std::nullopt, "", 0, 0, "Food"), -1},
        {"category before date", ledger::CompareCatDate, Rec(Day(2021, 1, 1), "", 0, 0, "Gas"),
         Rec(Day(2020, 1, 1), "", 0, 0, "food"), 1},
        {"then the date", ledger::CompareCatDate, Rec(Day(2021, 1, 1, 10), "", 0, 0, "food"),
         Rec(Day(2021, 1, 1, 9), "", 0, 0, "FOOD"), 1},
        {"same moment and category", ledger::CompareCatDate, Rec(Day(2021, 1, 1), "", 0, 0, "a"),
         Rec(Day(2021, 1, 1), "", 0, 9, "A"), 0},
        {"undated against dated", ledger::CompareCatDate, Rec(std::nullopt, "", 0, 0, "a"),
         Rec(Day(1900, 1, 1), "", 0, 0, "a"), -1},
        {"date then category", ledger::CompareDateCat, Rec(Day(2021, 1, 1), "", 0, 0, "b"),
         Rec(Day(2021, 1, 1), "", 0, 0, "A"), 1},
        {"two undated by category", ledger::CompareDateCat, Rec(std::nullopt, "", 0, 0, "b"),
         Rec(std::nullopt, "", 0, 0, "A"), 1},
        {"dated against undated", ledger::CompareDateCat, Rec(Day(1899, 1, 2), "", 0, 0, "a"),
         Rec(std::nullopt, "", 0, 0, "b"), 1},
    };
    // Worked example: Gas against food compares G after f when case is ignored, giving 1 even
    // though the Gas record is a year later. A leading blank sorts before letters, giving -1.
    for (const Case& c : cases)
        EXPECT_EQ(c.compare(*c.a, *c.b), c.expected) << c.what;

    // CompareDateIndex writes the truncated day back into both arguments, so 10:00 and 9:00 each
    // become 0:00 after one call.
    cRecord a = *Rec(Day(2021, 1, 1, 10), "", 0), b = *Rec(Day(2021, 1, 2, 9), "", 0);
    ledger::CompareDateIndex(a, b);
    EXPECT_EQ(a.txDate->Hour(), 0); // the register's comparator keeps the change
    EXPECT_EQ(b.txDate->Hour(), 0);
    cRecord c = *Rec(Day(2021, 1, 1, 10), "", 0);
    ledger::CompareCatDate(c, c);
    EXPECT_EQ(c.txDate->Hour(), 10); // the others change nothing
}

TEST(DateRanges, BothEndsIncludedAndUndatedAsFirstOfJanuary1899)
{
    const DateRange march{Day(2021, 3, 1), Day(2021, 3, 31, 23, 59, 59)};
    // Both ends count, so ranges end at 23:59:59 to take in the whole last day. This one covers
    // the day undated records are counted on.
    const DateRange undatedDay{Day(1899, 1, 1), Day(1899, 1, 1, 23, 59, 59)};
    // The start falls after the end, so this range holds nothing, as the 5 May case shows.
    const DateRange reversed{Day(2021, 5, 10), Day(2021, 5, 1, 23, 59, 59)};
    struct Case {
        std::optional<Date> date;
        const DateRange* range;
        bool in;
    } cases[] = {
        {Day(2021, 3, 1), &march, true},
        {Day(2021, 3, 31, 23, 59, 59), &march, true},
        {Day(2021, 2, 28, 23, 59, 59), &march, false},
        {Day(2021, 4, 1), &march, false},
        {std::nullopt, &undatedDay, true},
        {std::nullopt, &march, false},
        {Day(1899, 1, 1, 12), &undatedDay, true},
        {Day(2021, 5, 5), &reversed, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ledger::InRange(*Rec(c.date, "", 0), *c.range), c.in)
            << (c.date ? c.date->ShortDate() : QStringLiteral("undated")).toStdString();
    // An undated record maps to midnight on 1 January 1899, written unpadded in month/day/year
    // order.
    EXPECT_EQ(ledger::DateOf(*Rec(std::nullopt, "", 0)), Day(1899, 1, 1));
    EXPECT_EQ(ledger::UndatedDay().ShortDate(), "1/1/1899");
}

TEST(RegisterView, FilteredOnlyBetweenTheDateFilterAndShowAll)
{
    std::vector<cRecordPtr> records = {Rec(Day(2021, 2, 28), "Feb", 1, 0), Rec(Day(2021, 3, 1), "Mar 1", 1, 1),
                                       Rec(Day(2021, 3, 2), "Mar 2", 1, 2), Rec(Day(2021, 4, 1), "Apr", 1, 3)};
    // A fresh view is unfiltered and its rows are the records, so RowOf is the record's position
    // in the vector.
    ledger::RegisterView view;
    EXPECT_FALSE(view.IsFiltered());
    EXPECT_TRUE(view.RowsAreRecords());
    EXPECT_EQ(view.RowOf(records, *records[2]), 2);

    // Under a range, rows count only the records inside it, so the 1 March record is row 0.
    view.ShowRange({Day(2021, 3, 1), Day(2021, 3, 31, 23, 59, 59)});
    EXPECT_TRUE(view.IsFiltered());
    EXPECT_FALSE(view.RowsAreRecords());
    EXPECT_EQ(view.RowOf(records, *records[1]), 0);
    EXPECT_EQ(view.RowOf(records, *records[2]), 1);
    EXPECT_EQ(view.RowOf(records, *records[3]), -1); // outside the range: no row

    view.ShowLedger(); // a refill while filtered: every row, still marked
    EXPECT_TRUE(view.IsFiltered());
    EXPECT_TRUE(view.RowsAreRecords());
    EXPECT_EQ(view.RowOf(records, *records[3]), 3);

    // Only ShowAll clears the filtered mark.
    view.ShowAll();
    EXPECT_FALSE(view.IsFiltered());
    // A record absent from the vector has no row, even when rows are records.
    EXPECT_EQ(view.RowOf(records, *Rec(Day(2021, 1, 1), "stray", 0, 7)), -1);
}
