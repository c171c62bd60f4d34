// The rows of a report: what its window's grid shows and what its printout prints,
// built once so both show the same rows. Each row carries its cell texts, what kind
// of row it is, and per cell the two marks the printout draws (red text for a
// negative number, the grey background of shaded rows).
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace reports {

enum class ReportKind { CategoryDetail, CategoryExpense, CategoryExpenseByMonth };

enum class RowKind {
    Title, // the report's name across the first row
    Range, // start date, "through", end date
    Blank,
    Section, // a section heading ("Income/Expenses", "Expenses", ...) or a month's name
    Group, // the heading of one expense category in the detail report
    ColumnTitles, // "Category" and "Amount" above the rows of the expense report
    Item, // one record, or one category's amount
    Rule, // the underscores above a total
    Subtotal, // a category's total (detail) or a month's total (by month)
    Total, // the report's own totals
};

constexpr int kMaxColumns = 6;

// The text of the cell of a Rule row that stands above the total's amount.
inline const QString kRuleText = QStringLiteral("__________");

struct ReportRow {
    RowKind kind = RowKind::Blank;
    std::array<QString, kMaxColumns> cells;
    std::uint8_t negative = 0; // bit c: cell c reads as a number below zero
    std::uint8_t shaded = 0; // bit c: cell c is printed on the light grey background

    bool Negative(int column) const { return (negative >> column) & 1; }
    bool Shaded(int column) const { return (shaded >> column) & 1; }
};

// What differs between the three reports in their window and their printout.
struct ReportLayout {
    QString title; // the window's title
    QStringList headings; // the grid's column headings, column 0 first
    QString columnPercentages; // printed column widths
    QStringList printHeadings; // texts of the printed heading row
    QString headingAlignment; // per column, "l", "c" or "r"
    QString bodyAlignment;
    int ColumnCount() const { return int(headings.size()); }
};

const ReportLayout& LayoutOf(ReportKind kind);

class Report {
public:
    explicit Report(ReportKind kind);

    ReportKind Kind() const { return kind_; }
    const ReportLayout& Layout() const { return LayoutOf(kind_); }
    int ColumnCount() const { return Layout().ColumnCount(); }
    int RowCount() const { return int(rows_.size()); }
    const std::vector<ReportRow>& Rows() const { return rows_; }
    const ReportRow& Row(int r) const { return rows_[std::size_t(r)]; }
    const QString& Cell(int r, int column) const { return rows_[std::size_t(r)].cells[std::size_t(column)]; }

    // Appends a row of the given cells, column 0 first; the cells not given stay empty.
    void Add(RowKind kind, std::initializer_list<QString> cells = {});
    void Reserve(std::size_t rows) { rows_.reserve(rows); }

private:
    ReportKind kind_;
    std::vector<ReportRow> rows_;
};

// A cell's text read as a number (commas left in, so "-1,234.56" reads as -1) is
// below zero: the printout shows it in red.
bool ReadsNegative(const QString& text);

} // namespace reports
