// The reports' fast sort, their selections, the scratch rows the register shows behind
// an expense report, and the ledger put back after the detail report borrowed it.
#include "ReportFixture.h"
#include "ledger/Ledger.h"
#include "ledger/Register.h"
#include "reports/CategoryExpenseReport.h"
#include "reports/ReportSelection.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(ReportOrder, KeyedSortIsAStableSortWithTheComparators)
{
    auto records = reptest::FixtureLedger();
    // Many ties: the same records again, other dates, other letter cases.
    for (const cRecordPtr& r : reptest::FixtureLedger()) {
        r->Category = r->Category.toUpper();
        records.push_back(r);
    }
    QRandomGenerator random(7);
    for (bool thenByDate : {false, true}) {
        for (int round = 0; round < 20; ++round) {
            std::shuffle(records.begin(), records.end(), random);
            auto expected = records;
            std::stable_sort(expected.begin(), expected.end(), [&](const cRecordPtr& a, const cRecordPtr& b) {
                return (thenByDate ? ledger::CompareCatDate(*a, *b) : ledger::CompareCategory(*a, *b)) < 0;
            });
            auto sorted = records;
            reports::SortByCategory(sorted, thenByDate);
            ASSERT_EQ(sorted, expected) << "thenByDate " << thenByDate << " round " << round;
        }
    }
}

TEST(ReportSelectionTest, DetailTakesEveryRecordOfTheRangeSortedExpensesOnlyExpenseCategories)
{
    reptest::UseFixtureCategories();
    const auto ledger = reptest::FixtureLedger();
    const auto range = reptest::Range(2025, 12, 1, 2025, 12, 31);
    std::vector<std::int64_t> detail, expenses;
    for (const cRecordPtr& r : reports::SelectDetail(ledger, range))
        detail.push_back(r->index);
    for (const cRecordPtr& r : reports::SelectExpenses(ledger, range))
        expenses.push_back(r->index);
    // "", "  ", Gifts, Gifts, Salary (income and transfer), TRANSFER.
    EXPECT_EQ(detail, (std::vector<std::int64_t>{7, 8, 9, 10, 6, 11}));
    // Ledger order; income and blank categories left out, transfers kept.
    EXPECT_EQ(expenses, (std::vector<std::int64_t>{9, 10, 11}));
    EXPECT_EQ(reports::SelectDetail(ledger, range).front(), ledger[7]) << "the ledger's own records";
    Module1::myCategories.clear();
}

TEST(ReportSelectionTest, TheLentLedgerIsGivenBackInItsOrderWithEveryIndex)
{
    ledger::Ledger ledger;
    ledger.ReplaceAll(reptest::FixtureLedger());
    const auto original = ledger.Records();
    std::vector<std::int64_t> indexes;
    for (const cRecordPtr& r : original)
        indexes.push_back(r->index);
    // The detail report's hand-over: the selection takes the ledger's place and is
    // renumbered by the register's refill.
    ledger.Lend(reports::SelectDetail(ledger.Records(), reptest::Range(2025, 11, 1, 2026, 2, 28)));
    ledger.Renumber();
    ASSERT_NE(ledger.Records(), original);
    ledger.GiveBack();
    ASSERT_EQ(ledger.Records(), original);
    for (std::size_t p = 0; p < ledger.size(); ++p)
        EXPECT_EQ(ledger[p]->index, indexes[p]);
}

TEST(ExpenseScratch, RowsShowTheFirstRecordAndTheCategoryExpense)
{
    reptest::UseFixtureCategories();
    const auto ledger = reptest::FixtureLedger();
    struct Want {
        std::int64_t first;
        const char* text;
        int year, month;
    };
    const auto check = [&](const std::vector<reports::ScratchRow>& rows, const std::vector<Want>& want) {
        ASSERT_EQ(rows.size(), want.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].first->index, want[i].first) << i;
            EXPECT_EQ(rows[i].expenseText.toStdString(), want[i].text) << i;
            EXPECT_EQ(reports::Cents::Of(Module1::Val2(rows[i].expenseText)), rows[i].expense) << i;
            EXPECT_EQ(rows[i].year, want[i].year) << i;
            EXPECT_EQ(rows[i].month, want[i].month) << i;
        }
    };
    const auto range = reptest::Range(2025, 11, 1, 2026, 2, 28);
    // Merged rows hold a plain number; a single payment its money text, a single
    // deposit a negative number without grouping.
    check(reports::CategoryExpenseScratch(ledger, range),
          {{4, "1234.56", 0, 0}, {9, "0.00", 0, 0}, {2, "59.85", 0, 0}, {11, "1,000.00", 0, 0}, {16, "80.25", 0, 0}});
    check(reports::CategoryExpenseByMonthScratch(ledger, range),
          {{4, "12.50", 2025, 11},
           {2, "39.85", 2025, 11},
           {9, "0.00", 2025, 12},
           {11, "1,000.00", 2025, 12},
           {12, "1,234.56", 2026, 1},
           {14, "20.00", 2026, 1},
           {15, "-12.50", 2026, 2},
           {16, "80.25", 2026, 2}});
    Module1::myCategories.clear();
}

} // namespace
