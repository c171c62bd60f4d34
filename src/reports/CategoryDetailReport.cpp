/*
 * Builds the category detail report from a selection already in category order. Each record is
 * first tagged as income, expense or transfer, and the transfer test takes precedence. The
 * selection is then walked once per section through DetailGrid, which writes six-column rows into
 * the Report it wraps. Totals are summed as Cents from each record's amount.
 */
#include "reports/CategoryDetailReport.h"

#include "model/Module1.h"
#include "platform/Text.h"
#include "reports/ReportMoney.h"
#include "reports/ReportSelection.h"

#include <QHash>

namespace reports {
namespace {

// Short date texts by day: a large report repeats each day many times.
class DateTexts {
public:
    QString Of(const cRecord& r)
    {
        if (!r.txDate)
            return {};
        // Records on one day share a key, so ShortDate runs once per distinct day, and the text
        // made for the first such record serves every later one.
        const std::int64_t key = ledger::DayKey(*r.txDate);
        auto it = texts_.find(key);
        if (it == texts_.end())
            it = texts_.insert(key, r.txDate->ShortDate());
        return *it;
    }

private:
    QHash<std::int64_t, QString> texts_;
};

class DetailGrid {
public:
    DetailGrid(Report& report) : report_(report) {}

    // One record: date, number, payee, memo, category, amount.
    void AddRecord(const cRecord& r)
    {
        // A check number of 0 leaves the Number cell empty, and the amount is written with its own
        // sign.
        report_.Add(RowKind::Item,
                    {dates_.Of(r), r.CheckNumber != 0 ? QString::number(r.CheckNumber) : QString(), r.Payee, r.Memo,
                     r.Category, Module1::formatMoney(r.Amount)});
    }
    void AddBlank() { report_.Add(RowKind::Blank); }
    void AddHeading(RowKind kind, const QString& text) { report_.Add(kind, {text}); }
    // A rule, then the total: the label in the Category column (and memo beside it).
    void AddTotal(RowKind kind, const QString& label, const Cents& total, const QString& memo = {})
    {
        report_.Add(RowKind::Rule, {{}, {}, {}, {}, {}, kRuleText});
        // The label goes in the fifth cell (Category) and the optional memo in the fourth (Memo),
        // the same column order AddRecord uses.
        report_.Add(kind, {{}, {}, {}, memo, label, total.MoneyText()});
    }

private:
    Report& report_;
    DateTexts dates_;
};

enum class Section : std::uint8_t { Income, Expense, Transfer };

} // namespace

bool IsTransfer(const cRecord& r)
{
    static const QString transfer = QStringLiteral("Transfer");
    return platform::EqualsNoCase(r.Payee, transfer) || platform::EqualsNoCase(r.Category, transfer);
}

Report CategoryDetailReport(const std::vector<cRecordPtr>& selection, const DateRange& range)
{
    Report report(ReportKind::CategoryDetail);
    report.Reserve(selection.size() + 64);
    DetailGrid grid(report);

    IncomeTest isIncome;
    std::vector<Section> section;
    section.reserve(selection.size());
    // The tags are made once, so the three section passes and the expense grouping share one
    // decision per record. Because the transfer test runs first, a transfer is never counted as
    // income or expense.
    for (const cRecordPtr& r : selection)
        section.push_back(IsTransfer(*r) ? Section::Transfer : (isIncome(*r) ? Section::Income : Section::Expense));

    report.Add(RowKind::Title,
               {{}, {}, QStringLiteral("Category"), QStringLiteral("Detail"), QStringLiteral("Report")});
    report.Add(RowKind::Range, {{}, {}, range.start.ShortDate(), QStringLiteral("through"), range.end.ShortDate()});
    grid.AddBlank();
    grid.AddHeading(RowKind::Section, QStringLiteral("Income/Expenses"));
    grid.AddBlank();
    grid.AddHeading(RowKind::Section, QStringLiteral("     Income"));
    grid.AddBlank();

    // Lists the records of one section in selection order and returns their total.
    const auto listSection = [&](Section which) {
        Cents total;
        for (std::size_t i = 0; i < selection.size(); ++i) {
            if (section[i] == which) {
                total += Cents::Of(selection[i]->Amount);
                grid.AddRecord(*selection[i]);
            }
        }
        return total;
    };

    const Cents income = listSection(Section::Income);
    grid.AddTotal(RowKind::Total, QStringLiteral("Total Income"), income);
    grid.AddBlank();
    grid.AddHeading(RowKind::Section, QStringLiteral("Expenses"));
    grid.AddBlank();

    // Expense records in category groups; uncategorised ones come first in the sorted
    // selection and are listed without a heading or subtotal of their own.
    Cents expenses, subtotal;
    QString current;
    for (std::size_t i = 0; i < selection.size(); ++i) {
        if (section[i] != Section::Expense)
            continue;
        const cRecord& r = *selection[i];
        // A category that matches the open group in all but letter case stays in that group, under
        // the heading text of the group's first record.
        if (!platform::EqualsNoCase(r.Category, current)) {
            // No subtotal closes the run of records with an empty category, so those records count
            // only toward Total Expenses.
            if (!current.isEmpty()) {
                grid.AddTotal(RowKind::Subtotal, QStringLiteral("Total ") + current, subtotal);
                grid.AddBlank();
            }
            grid.AddHeading(RowKind::Group, QStringLiteral("     ") + r.Category);
            grid.AddBlank();
            current = r.Category;
            subtotal = Cents();
        }
        // Each amount is converted once and added to both running sums, so Total Expenses equals
        // the subtotals plus any uncategorised records.
        const Cents amount = Cents::Of(r.Amount);
        expenses += amount;
        subtotal += amount;
        grid.AddRecord(r);
    }
    if (!current.isEmpty())
        grid.AddTotal(RowKind::Subtotal, QStringLiteral("Total ") + current, subtotal);
    grid.AddTotal(RowKind::Total, QStringLiteral("Total Expenses"), expenses);
    grid.AddBlank();
    // Example: income 500.00 plus expenses -320.00 gives 180.00, with "Total" in the Memo cell
    // beside the label.
    grid.AddTotal(RowKind::Total, QStringLiteral("Income/Expenses"), income + expenses, QStringLiteral("Total"));
    grid.AddBlank();
    grid.AddHeading(RowKind::Section, QStringLiteral("Transfers"));
    grid.AddBlank();

    const Cents transfers = listSection(Section::Transfer);
    grid.AddTotal(RowKind::Total, QStringLiteral("Total Transfers"), transfers);
    grid.AddBlank();
    // Each record sits in exactly one section, so the net counts every selected record once.
    grid.AddTotal(RowKind::Total, QStringLiteral("Net Inflows/Outflows"), income + expenses + transfers);
    return report;
}

} // namespace reports
