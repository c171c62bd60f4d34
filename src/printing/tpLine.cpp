#include "printing/tpLine.h"

#include "platform/Text.h"

using tpPrinterCommon::DebugLog;

tpLine::tpLine(const QString& columnPercentages, std::int64_t width)
{
    ColPCs = columnPercentages;
    TotalWidth = width;
    CalculateWidths();
    TabHeader = -1;
    HeaderFooter = false;
    PageNumber = -1;
    const std::int64_t n = ColumnCount + 1;
    Cells.assign(size_t(std::max<std::int64_t>(n, 0)), tpCell());
    for (auto& cell : Cells)
        cell.Font = Font;
}

void tpLine::CalculateWidths()
{
    if (percentages_.empty() && !ColPCs.isEmpty()) {
        for (const QString& e : ColPCs.split(QLatin1Char(',')))
            percentages_.push_back(std::int64_t(platform::Val(e.trimmed())));
    }
    const std::vector<std::int64_t>& pcs = percentages_;
    ColumnCount = std::int64_t(pcs.size()) - 1;
    if (ColumnCount == -1) {
        DebugLog(QStringLiteral("tpLine.CalculateWidths: Not enough columns."));
        return;
    }
    std::int64_t sum = 0;
    for (std::int64_t pc : pcs)
        sum += pc;
    if (sum != 100) {
        DebugLog(QStringLiteral("tpLine.CalculateWidths: Percentages don't add to 100. Value: ") +
                 QString::number(sum));
        DebugLog(QStringLiteral("tpLine.CalculateWidths: Last column percentage reset. Value: ") +
                 QString::number(100 - (sum - pcs.back())));
    }
    ColumnWidth.assign(pcs.size(), 0);
    std::int64_t used = 0;
    for (size_t i = 0; i + 1 < pcs.size(); ++i) {
        ColumnWidth[i] = pcs[i] * TotalWidth / 100;
        used += ColumnWidth[i];
    }
    ColumnWidth.back() = TotalWidth - used;
    // Neighbouring cells share a pixel column; the extra pixel keeps the right edge
    // of the last cell at TotalWidth.
    for (size_t i = 1; i < ColumnWidth.size(); ++i)
        ColumnWidth[i] += 1;
}

void tpLine::ResetWidth(std::int64_t width)
{
    TotalWidth = width;
    CalculateWidths();
}

void tpLine::SetFont(const tpFont& font)
{
    Font = font;
    for (auto& cell : Cells)
        cell.Font = Font;
}

std::int64_t tpLine::Height(Graphics& page)
{
    std::int64_t tallest = 0;
    for (std::int64_t c = 0; c <= ColumnCount; ++c) {
        const std::int64_t h = Cells[size_t(c)].Height(ColumnWidth[size_t(c)], page);
        if (h > tallest)
            tallest = h;
    }
    for (auto& cell : Cells)
        cell.MaxHeight = tallest;
    return tallest;
}

void tpLine::Print(Graphics& g)
{
    const QString sep(QChar(0x00B1)); // "±"
    std::int64_t left = 0;
    for (std::int64_t c = 0; c <= ColumnCount; ++c) {
        tpCell& cell = Cells[size_t(c)];
        const std::int64_t w = ColumnWidth[size_t(c)];
        auto area = g.Clip(int(left), 0, int(w), g.Height());
        if (HeaderFooter && PageNumber != -1) {
            QString joined = cell.TxtLines.join(sep);
            joined.replace(QLatin1String("%p"), QString::number(PageNumber));
            cell.TxtLines = joined.split(sep);
        }
        cell.Print(*area);
        left += w - 1;
    }
}

tpCell* tpLine::Cell(std::int64_t column, const char* message)
{
    if (column < 0 || column > ColumnCount) {
        DebugLog(QString::fromLatin1(message));
        return nullptr;
    }
    return &Cells[size_t(column)];
}

void tpLine::CellBox(std::int64_t column, const tpBox& value)
{
    if (auto* c = Cell(column, "tpLine.CellBox: Invalid column number."))
        c->Box = value;
}
void tpLine::CellText(std::int64_t column, const QString& value)
{
    if (auto* c = Cell(column, "tpLine.CellText: Invalid column number."))
        c->Txt = value;
}
void tpLine::CellFont(std::int64_t column, const tpFont& value)
{
    if (auto* c = Cell(column, "tpLine.CellFont: Invalid column number."))
        c->Font = value;
}
void tpLine::CellAlignment(std::int64_t column, const QString& value)
{
    if (auto* c = Cell(column, "tpLine.CellAlignment: Invalid column number."))
        c->Orientation = value;
}
void tpLine::CellBackColor(std::int64_t column, const QColor& value)
{
    if (auto* c = Cell(column, "tpLine.CellBackColor: Invalid column number."))
        c->BackColor = value;
}
void tpLine::CellVAlignment(std::int64_t column, const QString& value)
{
    if (auto* c = Cell(column, "tpLine.CellVAlignment: Invalid column number."))
        c->VOrientation = value;
}
void tpLine::CellBoxColor(std::int64_t column, const QColor& value)
{
    if (auto* c = Cell(column, "tpLine.CellBoxColor: Invalid column number."))
        c->BoxColor = value;
}
void tpLine::CellTextColor(std::int64_t column, const QColor& value)
{
    if (auto* c = Cell(column, "tpLine.CellTextColor: Invalid column number."))
        c->Font.TextColor = value;
}
