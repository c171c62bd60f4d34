/*
 * Builds the two expense reports. SelectExpenses picks the range's records and SortByCategory
 * orders them, within each month for the by-month report. MergeInto then folds each run of one
 * category into a ScratchRow that holds its negated cent sum. The grid functions read only these
 * scratch rows.
 */
#include "reports/CategoryExpenseReport.h"

#include "model/Module1.h"
#include "platform/Text.h"
#include "reports/ReportSelection.h"

#include <map>

namespace reports {
namespace {

const QString kTotal = QStringLiteral("Total:");

// The expense amount a single record shows in the register's Payment column: a
// payment's money text, a deposit's as a negative number without grouping.
QString SingleExpenseText(const cRecord& r)
{
    // A payment is shown as its positive money text, or as "-" when Module1::Val2 reads that text
    // as 0.
    if (r.Amount < 0) {
        const QString payment = Module1::formatMoney(-r.Amount);
        return Module1::Val2(payment) != 0 ? payment : QStringLiteral("-");
    }
    // A deposit is shown negated with its grouping commas removed, so 1,234.50 becomes -1234.50.
    QString deposit = Module1::formatMoney(r.Amount);
    deposit.remove(u',');
    return QStringLiteral("-") + deposit;
}

// Merges runs of one category (letter case ignored) of records already in category
// order into scratch rows of the given month.
void MergeInto(std::vector<ScratchRow>& out, const std::vector<cRecordPtr>& sorted, int year, int month)
{
    std::size_t i = 0;
    while (i < sorted.size()) {
        // The amount is negated so that a payment of -25.00 adds 2500 cents to the row.
        ScratchRow row{sorted[i], -Cents::Of(sorted[i]->Amount), {}, year, month};
        std::size_t j = i + 1;
        // A run lasts while the category matches the run's first record, letter case ignored.
        // Equal categories must therefore be adjacent, which the caller's sort ensures.
        for (; j < sorted.size() && platform::EqualsNoCase(sorted[j]->Category, row.first->Category); ++j)
            row.expense += -Cents::Of(sorted[j]->Amount);
        // A run of one record keeps the single-record text. A merged run shows its sum as plain
        // text: -10.00 and -5.50 give 1550 cents, shown as 15.50.
        row.expenseText = j == i + 1 ? SingleExpenseText(*row.first) : row.expense.PlainText();
        out.push_back(std::move(row));
        i = j;
    }
}

void AddRangeRow(Report& report, const DateRange& range)
{
    report.Add(RowKind::Range, {range.start.ShortDate(), QStringLiteral("through"), range.end.ShortDate()});
}

void AddTotal(Report& report, RowKind kind, const Cents& total)
{
    report.Add(RowKind::Rule, {{}, {}, kRuleText});
    report.Add(kind, {{}, kTotal, total.MoneyText()});
}

} // namespace

QString MonthName(int month)
{
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

std::vector<ScratchRow> CategoryExpenseScratch(const std::vector<cRecordPtr>& ledger, const DateRange& range)
{
    std::vector<cRecordPtr> selection = SelectExpenses(ledger, range);
    // Sorted by category only; within a category, records keep the order SelectExpenses gave them.
    SortByCategory(selection, false);
    std::vector<ScratchRow> scratch;
    MergeInto(scratch, selection, 0, 0);
    return scratch;
}

Report CategoryExpenseGrid(const std::vector<ScratchRow>& scratch, const DateRange& range)
{
    Report report(ReportKind::CategoryExpense);
    report.Reserve(scratch.size() + 5);
    AddRangeRow(report, range);
    report.Add(RowKind::Blank);
    report.Add(RowKind::ColumnTitles, {QStringLiteral("Category"), {}, QStringLiteral("Amount")});
    Cents total;
    for (const ScratchRow& row : scratch) {
        // Every category is listed here, even one that nets to 0.00.
        report.Add(RowKind::Item, {row.first->Category, {}, row.expense.MoneyText()});
        total += row.expense;
    }
    AddTotal(report, RowKind::Total, total);
    return report;
}

std::vector<ScratchRow> CategoryExpenseByMonthScratch(const std::vector<cRecordPtr>& ledger, const DateRange& range)
{
    // Months by year and month, so the same month of two years stays apart and a range
    // across a year end lists its months in time order.
    std::map<int, std::vector<cRecordPtr>> months;
    for (cRecordPtr& r : SelectExpenses(ledger, range)) {
        const platform::Date d = ledger::DateOf(*r);
        // The key counts months from year 0. March 2025 is 2025*12+2 = 24302, which is read back
        // below as 24302/12 = 2025 and 24302%12+1 = 3.
        months[d.Year() * 12 + d.Month() - 1].push_back(std::move(r));
    }
    std::vector<ScratchRow> scratch;
    // std::map visits its keys in increasing order, so months come out in time order and each
    // month is merged on its own.
    for (auto& [key, records] : months) {
        SortByCategory(records, false);
        MergeInto(scratch, records, key / 12, key % 12 + 1);
    }
    return scratch;
}

Report CategoryExpenseByMonthGrid(const std::vector<ScratchRow>& scratch, const DateRange& range)
{
    Report report(ReportKind::CategoryExpenseByMonth);
    report.Reserve(scratch.size() * 2 + 8);
    report.Add(RowKind::Title, {QStringLiteral("Category"), QStringLiteral("Expense"), QStringLiteral("By Month")});
    AddRangeRow(report, range);
    report.Add(RowKind::Blank);
    // With no rows, the report ends after the blank row, with no month heading and no total.
    if (scratch.empty())
        return report;

    const bool namesYear = range.start.Year() != range.end.Year();
    auto heading = [&](const ScratchRow& row) {
        const QString name = MonthName(row.month);
        report.Add(RowKind::Section, {namesYear ? name + u' ' + QString::number(row.year) : name});
    };
    const ScratchRow* current = &scratch.front();
    heading(*current);
    Cents monthTotal;
    for (const ScratchRow& row : scratch) {
        // A change of year or month closes the previous month. The first row never triggers this,
        // because current starts at that row.
        if (row.year != current->year || row.month != current->month) {
            AddTotal(report, RowKind::Subtotal, monthTotal);
            report.Add(RowKind::Blank);
            current = &row;
            heading(row);
            monthTotal = Cents();
        }
        // A category that nets to zero cents is left out and adds nothing to the month's total.
        if (!row.expense.IsZero()) {
            report.Add(RowKind::Item, {{}, row.first->Category, row.expense.MoneyText()});
            monthTotal += row.expense;
        }
    }
    // The last month is closed like every other, whatever its total.
    AddTotal(report, RowKind::Subtotal, monthTotal);
    return report;
}

} // namespace reports
