#include "reports/ReportRows.h"

#include "platform/Text.h"

namespace reports {

const ReportLayout& LayoutOf(ReportKind kind)
{
    static const ReportLayout detail{
        QStringLiteral("Category Detail Report"),
        {"Date", "Number", "Payee", "Memo", "Category", "Amount"},
        QStringLiteral("16,7,21,21,21,9"),
        {"Date", "Number", "Payee", "Memo", "Category", "Amount"},
        QStringLiteral("cccccc"),
        QStringLiteral("rrlllr"),
    };
    static const ReportLayout expense{
        QStringLiteral("Category Expense Report"), {"Category", " ", "Amount"}, QStringLiteral("25,60,15"),
        {"", "Category Expense Report", ""},       QStringLiteral("lcr"),       QStringLiteral("llr"),
    };
    static const ReportLayout byMonth{
        QStringLiteral("Category Expense By Month"),
        {"Month", "Category", "Amount"},
        QStringLiteral("25,60,15"),
        {"Month", "Category", "Amount"},
        QStringLiteral("ccc"),
        QStringLiteral("llr"),
    };
    switch (kind) {
    case ReportKind::CategoryExpense:
        return expense;
    case ReportKind::CategoryExpenseByMonth:
        return byMonth;
    case ReportKind::CategoryDetail:
        break;
    }
    return detail;
}

bool ReadsNegative(const QString& text)
{
    // Only a text that starts with a minus sign can read below zero; the reading itself
    // is the program's one number reader.
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        return c == u'-' && platform::Val(text) < 0;
    }
    return false;
}

Report::Report(ReportKind kind) : kind_(kind) {}

void Report::Add(RowKind kind, std::initializer_list<QString> cells)
{
    ReportRow row;
    row.kind = kind;
    std::size_t c = 0;
    for (auto it = cells.begin(); it != cells.end() && c < row.cells.size(); ++it)
        row.cells[c++] = *it;
    const int r = RowCount();
    const int columns = ColumnCount();
    // The two expense reports shade every second row after their three opening rows;
    // the by-month report only the cells that hold text outside the month column.
    const bool shadedRow = kind_ != ReportKind::CategoryDetail && r > 2 && (r + 1) % 2 == 0;
    for (int c = 0; c < columns; ++c) {
        const QString& text = row.cells[std::size_t(c)];
        if (ReadsNegative(text))
            row.negative |= std::uint8_t(1u << c);
        if (shadedRow && (kind_ == ReportKind::CategoryExpense || (c > 0 && !text.trimmed().isEmpty())))
            row.shaded |= std::uint8_t(1u << c);
    }
    rows_.push_back(std::move(row));
}

} // namespace reports
