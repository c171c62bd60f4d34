// Each report's rows over the fixture ledger, compared whole, for ranges across a year
// end, within one year, reaching back to records without a date, and selecting nothing.
#include "ReportFixture.h"
#include "reports/BuildReport.h"

#include <gtest/gtest.h>

using reports::ReportKind;
using reptest::Range;

namespace {

// One parameterised case: a report kind, the range it is built over, and the rows expected back.
// Each expected string is the row's kind followed by its cells, joined by "|". The name becomes
// the suffix of the generated test name, so it must be unique and use only letters, digits and
// underscores.
struct Case {
    const char* name;
    // Selects which of the three reports BuildReport produces. Detail rows have the kind plus six
    // cells, and the other two reports have the kind plus three, matching their column counts.
    ReportKind kind;
    // Across a year end, by-month sections are titled with month and year ("November 2025").
    // Within one year they carry the month alone ("January").
    reports::DateRange range;
    // Compared whole and in order, so an extra, missing or reordered row fails the case, not only
    // a wrong total.
    std::vector<std::string> rows;
};

// The main range: 11/1/2025 to 2/28/2026, across a year end, with records on both
// ends inside it and records a second before and after it outside.
const reports::DateRange kMain = Range(2025, 11, 1, 2026, 2, 28);
// Within one year, ending on a month whose total is below zero.
const reports::DateRange kOneYear = Range(2026, 1, 1, 2026, 2, 10);
// Back to 1/1/1899, the day a record without a date counts as.
const reports::DateRange kUndated = Range(1899, 1, 1, 2025, 11, 1);
// Start after end: nothing is selected.
const reports::DateRange kNothing = Range(2026, 3, 2, 2026, 3, 1);

// Ten cases: each report kind over kMain, kUndated and kNothing, plus the by-month report over
// kOneYear. In DetailAcrossYearEnd the totals chain: Expenses are -8.00 - 2.00 - 1,234.56 + 0.00 -
// 59.85 - 80.25 = -1,384.66, Income/Expenses is 2,500.42 - 1,384.66 = 1,115.76, and Net is
// 1,115.76 - 700.00 = 415.76. The expense report shows spending as positive amounts per category,
// leaves out the records with an empty or blank category, and counts TRANSFER: 1,234.56 + 0.00 +
// 59.85 + 1,000.00 + 80.25 = 2,374.66.
const Case kCases[] = {
    {"DetailAcrossYearEnd",
     ReportKind::CategoryDetail,
     kMain,
     {
         "title|||Category|Detail|Report|",
         "range|||11/1/2025|through|2/28/2026|",
         "blank||||||",
         "section|Income/Expenses|||||",
         "blank||||||",
         "section|     Income|||||",
         "blank||||||",
         "item|1/15/2026||Bank||Interest|0.42",
         "item|11/15/2025||Employer||Salary|2,500.00",
         "rule||||||__________",
         "total|||||Total Income|2,500.42",
         "blank||||||",
         "section|Expenses|||||",
         "blank||||||",
         "item|12/20/2025||Street Vendor|||-8.00",
         "group|       |||||",
         "blank||||||",
         "item|12/22/2025||Parking||  |-2.00",
         "rule||||||__________",
         "subtotal|||||Total   |-2.00",
         "blank||||||",
         "group|     dining|||||",
         "blank||||||",
         "item|11/20/2025||Corner Cafe|-5 off coupon|dining|-12.50",
         "item|1/2/2026|102|Corner Cafe||Dining|-1,234.56",
         "item|2/10/2026||Corner Cafe||Dining|12.50",
         "rule||||||__________",
         "subtotal|||||Total dining|-1,234.56",
         "blank||||||",
         "group|     Gifts|||||",
         "blank||||||",
         "item|12/24/2025||Gift Shop||Gifts|-30.00",
         "item|12/26/2025||Gift Shop||Gifts|30.00",
         "rule||||||__________",
         "subtotal|||||Total Gifts|0.00",
         "blank||||||",
         "group|     Groceries|||||",
         "blank||||||",
         "item|11/1/2025|101|Grocery Mart||Groceries|-45.10",
         "item|11/20/2025||Grocery Mart|refund|GROCERIES|5.25",
         "item|1/31/2026||Grocery Mart||Groceries|-20.00",
         "rule||||||__________",
         "subtotal|||||Total Groceries|-59.85",
         "blank||||||",
         "group|     Utilities|||||",
         "blank||||||",
         "item|2/28/2026||Power Co||Utilities|-80.25",
         "rule||||||__________",
         "subtotal|||||Total Utilities|-80.25",
         "rule||||||__________",
         "total|||||Total Expenses|-1,384.66",
         "blank||||||",
         "rule||||||__________",
         "total||||Total|Income/Expenses|1,115.76",
         "blank||||||",
         "section|Transfers|||||",
         "blank||||||",
         // Income and a transfer at once: listed and counted here only.
         "item|12/5/2025||transfer||Salary|300.00",
         "item|12/31/2025||Savings||TRANSFER|-1,000.00",
         "rule||||||__________",
         "total|||||Total Transfers|-700.00",
         "blank||||||",
         "rule||||||__________",
         "total|||||Net Inflows/Outflows|415.76",
     }},
    {"DetailWithUndatedRecord",
     ReportKind::CategoryDetail,
     kUndated,
     {
         "title|||Category|Detail|Report|",
         "range|||1/1/1899|through|11/1/2025|",
         "blank||||||",
         "section|Income/Expenses|||||",
         "blank||||||",
         "section|     Income|||||",
         "blank||||||",
         "rule||||||__________",
         "total|||||Total Income|0.00",
         "blank||||||",
         "section|Expenses|||||",
         "blank||||||",
         "group|     Dining|||||",
         "blank||||||",
         "item|||Cash Box|no date|Dining|-3.00",
         "rule||||||__________",
         "subtotal|||||Total Dining|-3.00",
         "blank||||||",
         "group|     Groceries|||||",
         "blank||||||",
         "item|10/31/2025||Grocery Mart||Groceries|-9.99",
         "item|11/1/2025|101|Grocery Mart||Groceries|-45.10",
         "rule||||||__________",
         "subtotal|||||Total Groceries|-55.09",
         "rule||||||__________",
         "total|||||Total Expenses|-58.09",
         "blank||||||",
         "rule||||||__________",
         "total||||Total|Income/Expenses|-58.09",
         "blank||||||",
         "section|Transfers|||||",
         "blank||||||",
         "rule||||||__________",
         "total|||||Total Transfers|0.00",
         "blank||||||",
         "rule||||||__________",
         "total|||||Net Inflows/Outflows|-58.09",
     }},
    {"DetailOfNothing",
     ReportKind::CategoryDetail,
     kNothing,
     {
         "title|||Category|Detail|Report|",
         "range|||3/2/2026|through|3/1/2026|",
         "blank||||||",
         "section|Income/Expenses|||||",
         "blank||||||",
         "section|     Income|||||",
         "blank||||||",
         "rule||||||__________",
         "total|||||Total Income|0.00",
         "blank||||||",
         "section|Expenses|||||",
         "blank||||||",
         "rule||||||__________",
         "total|||||Total Expenses|0.00",
         "blank||||||",
         "rule||||||__________",
         "total||||Total|Income/Expenses|0.00",
         "blank||||||",
         "section|Transfers|||||",
         "blank||||||",
         "rule||||||__________",
         "total|||||Total Transfers|0.00",
         "blank||||||",
         "rule||||||__________",
         "total|||||Net Inflows/Outflows|0.00",
     }},
    {"ExpenseAcrossYearEnd",
     ReportKind::CategoryExpense,
     kMain,
     {
         "range|11/1/2025|through|2/28/2026",
         "blank|||",
         "titles|Category||Amount",
         "item|dining||1,234.56",
         "item|Gifts||0.00",
         "item|Groceries||59.85",
         "item|TRANSFER||1,000.00",
         "item|Utilities||80.25",
         "rule|||__________",
         "total||Total:|2,374.66",
     }},
    {"ExpenseWithUndatedRecord",
     ReportKind::CategoryExpense,
     kUndated,
     {
         "range|1/1/1899|through|11/1/2025",
         "blank|||",
         "titles|Category||Amount",
         "item|Dining||3.00",
         "item|Groceries||55.09",
         "rule|||__________",
         "total||Total:|58.09",
     }},
    {"ExpenseOfNothing",
     ReportKind::CategoryExpense,
     kNothing,
     {
         "range|3/2/2026|through|3/1/2026",
         "blank|||",
         "titles|Category||Amount",
         "rule|||__________",
         "total||Total:|0.00",
     }},
    {"ByMonthAcrossYearEnd",
     ReportKind::CategoryExpenseByMonth,
     kMain,
     {
         "title|Category|Expense|By Month",
         "range|11/1/2025|through|2/28/2026",
         "blank|||",
         "section|November 2025||",
         "item||dining|12.50",
         "item||Groceries|39.85",
         "rule|||__________",
         "subtotal||Total:|52.35",
         "blank|||",
         // Gifts nets to 0 in December and gets no row.
         "section|December 2025||",
         "item||TRANSFER|1,000.00",
         "rule|||__________",
         "subtotal||Total:|1,000.00",
         "blank|||",
         "section|January 2026||",
         "item||Dining|1,234.56",
         "item||Groceries|20.00",
         "rule|||__________",
         "subtotal||Total:|1,254.56",
         "blank|||",
         "section|February 2026||",
         "item||Dining|-12.50",
         "item||Utilities|80.25",
         "rule|||__________",
         "subtotal||Total:|67.75",
     }},
    {"ByMonthWithinOneYear",
     ReportKind::CategoryExpenseByMonth,
     kOneYear,
     {
         "title|Category|Expense|By Month",
         "range|1/1/2026|through|2/10/2026",
         "blank|||",
         "section|January||",
         "item||Dining|1,234.56",
         "item||Groceries|20.00",
         "rule|||__________",
         "subtotal||Total:|1,254.56",
         "blank|||",
         "section|February||",
         "item||Dining|-12.50",
         // The last month is closed like the others, though its total is below zero.
         "rule|||__________",
         "subtotal||Total:|-12.50",
     }},
    {"ByMonthWithUndatedRecord",
     ReportKind::CategoryExpenseByMonth,
     kUndated,
     {
         "title|Category|Expense|By Month",
         "range|1/1/1899|through|11/1/2025",
         "blank|||",
         "section|January 1899||",
         "item||Dining|3.00",
         "rule|||__________",
         "subtotal||Total:|3.00",
         "blank|||",
         "section|October 2025||",
         "item||Groceries|9.99",
         "rule|||__________",
         "subtotal||Total:|9.99",
         "blank|||",
         "section|November 2025||",
         "item||Groceries|45.10",
         "rule|||__________",
         "subtotal||Total:|45.10",
     }},
    {"ByMonthOfNothing",
     ReportKind::CategoryExpenseByMonth,
     kNothing,
     {
         "title|Category|Expense|By Month",
         "range|3/2/2026|through|3/1/2026",
         "blank|||",
     }},
};

// Each case runs with the fixture categories loaded into the global Module1::myCategories.
// TearDown empties that list so a later test does not inherit it.
class ReportRows : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { reptest::UseFixtureCategories(); }
    void TearDown() override { Module1::myCategories.clear(); }
};

// One body serves every Case in kCases.
TEST_P(ReportRows, AreTheReportsRowsWhole)
{
    const Case& c = GetParam();
    const auto ledger = reptest::FixtureLedger();
    // Lines renders the built report in the same kind-prefixed form as Case::rows. Comparing whole
    // vectors makes gtest print both lists on a mismatch.
    EXPECT_EQ(reptest::Lines(reports::BuildReport(c.kind, ledger, c.range)), c.rows);
}

// Fixture is the instantiation prefix. The lambda names each instance after its Case, giving names
// such as Fixture/ReportRows.AreTheReportsRowsWhole/DetailAcrossYearEnd.
INSTANTIATE_TEST_SUITE_P(Fixture, ReportRows, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Checks that building every report kind over kMain leaves the ledger's records as they were. With
// no fixture class here, the categories are loaded and cleared by hand. Only EXPECTs are used, so
// the clear at the end always runs.
TEST(ReportRowsLedger, BuildingAReportChangesNoRecord)
{
    reptest::UseFixtureCategories();
    const auto ledger = reptest::FixtureLedger();
    // A second ledger from the same fixture serves as the reference for every field compared
    // below.
    const auto before = reptest::FixtureLedger();
    for (ReportKind kind :
         {ReportKind::CategoryDetail, ReportKind::CategoryExpense, ReportKind::CategoryExpenseByMonth})
        reports::BuildReport(kind, ledger, kMain);
    for (std::size_t i = 0; i < ledger.size(); ++i) {
        // Date, category, amount and index are compared record by record, and streaming i names
        // the record that differs.
        EXPECT_EQ(ledger[i]->txDate, before[i]->txDate) << i;
        EXPECT_EQ(ledger[i]->Category, before[i]->Category) << i;
        EXPECT_EQ(ledger[i]->Amount, before[i]->Amount) << i;
        EXPECT_EQ(ledger[i]->index, before[i]->index) << i;
    }
    // Cleared so later tests in the process start without categories.
    Module1::myCategories.clear();
}

} // namespace
