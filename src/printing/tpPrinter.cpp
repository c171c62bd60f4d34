// Building the table: rows, groups and cell operations.
#include "printing/tpPrinter.h"

using tpPrinterCommon::DebugLog;

tpPrinter::tpPrinter(std::int64_t top, std::int64_t bottom, std::int64_t left, std::int64_t right)
{
    ReportLine.clear();
    intTabHeader.clear();
    MarginsMM = tpMargins{top, bottom, left, right};
    Font = tpPrinterCommon::CreateBaseFont();
    InTabHeader = false;
}

// Each row takes the printer's ColumnPercentages and Font as they stand when it is added, at a
// width of 500 until ResetWidth; SetFont changes only rows added later.
tpLine tpPrinter::NewRow() const
{
    tpLine row(store_, ColumnPercentages, 500);
    row.SetFont(Font);
    return row;
}

void tpPrinter::AddRow()
{
    ReportLine.push_back(NewRow());
    // LastIndex is the newest row's index; the cell operations reach no row beyond it.
    LastIndex = std::int64_t(ReportLine.size()) - 1;
    tpLine& row = ReportLine.back();
    // While a table header is open, the row joins the newest group and is marked with that group's
    // index.
    if (InTabHeader && !intTabHeader.empty()) {
        intTabHeader.back().AddRow(LastIndex);
        row.TabHeader = std::int64_t(intTabHeader.size()) - 1;
    }
    // After StopTableHeader, rows are no longer added to the group but are still marked with its
    // index until EndTableHeader.
    if (UseTabHeader && !intTabHeader.empty())
        row.TabHeader = std::int64_t(intTabHeader.size()) - 1;
}

void tpPrinter::AddHeaderRow()
{
    tpLine row = NewRow();
    // Header and footer rows are marked so that Print, once their PageNumber is set, puts the page
    // number in place of "%p".
    row.HeaderFooter = true;
    ReportLine.push_back(std::move(row));
    LastIndex = std::int64_t(ReportLine.size()) - 1;
    // The page header group is created with its first row.
    if (!Header)
        Header = std::make_unique<tpHeader>();
    Header->AddRow(LastIndex);
}

void tpPrinter::AddFooterRow()
{
    tpLine row = NewRow();
    row.HeaderFooter = true;
    ReportLine.push_back(std::move(row));
    LastIndex = std::int64_t(ReportLine.size()) - 1;
    if (!Footer)
        Footer = std::make_unique<tpHeader>();
    Footer->AddRow(LastIndex);
}

void tpPrinter::AddTableHeader()
{
    // Each call opens a new group, and a group's index in intTabHeader is the number its rows are
    // marked with.
    intTabHeader.emplace_back();
    InTabHeader = true;
    UseTabHeader = true;
}

void tpPrinter::StopTableHeader() { InTabHeader = false; }

void tpPrinter::EndTableHeader() { UseTabHeader = false; }

void tpPrinter::SetFont(const tpFont& font) { Font = font; }

void tpPrinter::ResetWidth(std::int64_t width)
{
    // Only rows already added are resized.
    for (auto& row : ReportLine)
        row.ResetWidth(width);
}

tpLine* tpPrinter::RowFor(std::int64_t row, std::int64_t column, const char* op)
{
    // A bad row or column is logged under the operation's name and yields null, so the calling
    // setter does nothing and the getter returns an empty string.
    if (ReportLine.empty() || row < 0 || row > LastIndex || row >= std::int64_t(ReportLine.size())) {
        DebugLog(QStringLiteral("tpPrinter.%1: Row out of bounds.").arg(QLatin1String(op)));
        return nullptr;
    }
    tpLine& line = ReportLine[size_t(row)];
    // Columns are checked against this row's own ColumnCount, the index of its last column.
    if (column < 0 || column > line.ColumnCount()) {
        DebugLog(QStringLiteral("tpPrinter.%1: Column out of bounds.").arg(QLatin1String(op)));
        return nullptr;
    }
    return &line;
}

void tpPrinter::CellText(std::int64_t row, std::int64_t column, const QString& value)
{
    if (auto* l = RowFor(row, column, "CellText"))
        l->CellText(column, value);
}

QString tpPrinter::CellText(std::int64_t row, std::int64_t column)
{
    if (auto* l = RowFor(row, column, "CellText"))
        return l->CellText(column);
    return QString();
}

void tpPrinter::CellBackColor(std::int64_t row, std::int64_t column, const QColor& value)
{
    if (auto* l = RowFor(row, column, "CellBackColor"))
        l->CellBackColor(column, value);
}

void tpPrinter::CellAlignment(std::int64_t row, std::int64_t column, const QString& value)
{
    if (auto* l = RowFor(row, column, "CellAlignment"))
        l->CellAlignment(column, value);
}

void tpPrinter::CellVAlignment(std::int64_t row, std::int64_t column, const QString& value)
{
    if (auto* l = RowFor(row, column, "CellVAlignment"))
        l->CellVAlignment(column, value);
}

void tpPrinter::CellBox(std::int64_t row, std::int64_t column, const tpBox& value)
{
    if (auto* l = RowFor(row, column, "CellBox"))
        l->CellBox(column, value);
}

void tpPrinter::CellBoxColor(std::int64_t row, std::int64_t column, const QColor& value)
{
    if (auto* l = RowFor(row, column, "CellBoxColor"))
        l->CellBoxColor(column, value);
}

void tpPrinter::CellTextColor(std::int64_t row, std::int64_t column, const QColor& value)
{
    if (auto* l = RowFor(row, column, "CellTextColor"))
        l->CellTextColor(column, value);
}

void tpPrinter::CellPicture(std::int64_t row, std::int64_t column, const QImage& value)
{
    // Picture, line style and justification reach the row's private setters, which tpLine opens to
    // tpPrinter.
    if (auto* l = RowFor(row, column, "CellPicture"))
        l->CellPicture(column, value);
}

void tpPrinter::CellFont(std::int64_t row, std::int64_t column, const tpFont& value)
{
    if (auto* l = RowFor(row, column, "CellFont"))
        l->CellFont(column, value);
}

void tpPrinter::CellLineStyle(std::int64_t row, std::int64_t column, const tpBoxStyle& value)
{
    if (auto* l = RowFor(row, column, "CellLineStyle"))
        l->CellLineStyle(column, value);
}

void tpPrinter::CellJustify(std::int64_t row, std::int64_t column, bool value)
{
    if (auto* l = RowFor(row, column, "CellJustify"))
        l->CellJustify(column, value);
}
