// One printed row of the table: a fixed set of columns whose pixel widths come from
// a comma list of percentages, one cell per column, drawn side by side with
// neighbouring cells sharing one pixel column. Page-header and page-footer rows put
// the page number in place of "%p".
#pragma once

#include "printing/tpCell.h"

#include <vector>

class tpLine {
public:
    tpLine(const QString& columnPercentages, std::int64_t width);

    std::int64_t ColumnCount = 1;           // index of the last column; -1 without columns
    std::vector<std::int64_t> ColumnWidth;  // pixels, per column
    std::vector<tpCell> Cells;
    std::int64_t TotalWidth = 0;
    tpFont Font;                            // all zero until SetFont
    std::int64_t TabHeader = -1;            // table-header group of the row, -1 for none
    bool HeaderFooter = false;              // a page-header or page-footer row
    std::int64_t PageNumber = -1;           // put in place of "%p"; -1 for none

    void SetFont(const tpFont& font);
    void ResetWidth(std::int64_t width);
    void CalculateWidths();
    // The height of the tallest cell, each at its column's width; every cell's
    // MaxHeight becomes that height. 'page' supplies the measuring surface.
    std::int64_t Height(Graphics& page);
    // Draws the cells left to right into a context whose origin is the row's corner.
    void Print(Graphics& g);

    // Cell setters: a column outside 0..ColumnCount is reported and ignored.
    void CellBox(std::int64_t column, const tpBox& value);
    void CellText(std::int64_t column, const QString& value);
    void CellFont(std::int64_t column, const tpFont& value);
    void CellAlignment(std::int64_t column, const QString& value);
    void CellBackColor(std::int64_t column, const QColor& value);
    void CellVAlignment(std::int64_t column, const QString& value);
    void CellBoxColor(std::int64_t column, const QColor& value);
    void CellTextColor(std::int64_t column, const QColor& value);

private:
    tpCell* Cell(std::int64_t column, const char* message);
    QString ColPCs;
    // ColPCs read once: the list never changes, and layout re-widths every row each print.
    std::vector<std::int64_t> percentages_;
};

// An ordered group of row indices: the page header, the page footer, or one table header.
class tpHeader {
public:
    tpHeader() = default;
    std::vector<std::int64_t> RepLines;
    void AddRow(std::int64_t row) { RepLines.push_back(row); }
};
