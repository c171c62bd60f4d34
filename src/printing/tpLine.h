// One printed row of the table: a fixed set of columns whose pixel widths come from
// a comma list of percentages, one cell per column, drawn side by side with
// neighbouring cells sharing one pixel column. Page-header and page-footer rows put
// the page number in place of "%p".
//
// A row keeps little of its own: where its texts and its looks stand in its table's
// store, and its column layout. Wrapped lines exist from a Height to the row's printing.
#pragma once

#include "printing/tpCell.h"
#include "printing/tpTableStore.h"

#include <memory>
#include <vector>

class tpLine {
public:
    // A row of its own, or one of a table whose rows share a store.
    tpLine(const QString& columnPercentages, std::int64_t width);
    tpLine(std::shared_ptr<tpTableStore> store, const QString& columnPercentages, std::int64_t width);
    // A copy would share the original's cells in the store.
    tpLine(const tpLine&) = delete;
    tpLine& operator=(const tpLine&) = delete;
    tpLine(tpLine&&) noexcept = default;
    tpLine& operator=(tpLine&&) noexcept = default;

    // (The fields, these and the private ones, are in the order that packs a row
    // tightest: a table holds one per row.)
    std::int64_t TabHeader = -1; // table-header group of the row, -1 for none
    std::int64_t PageNumber = -1; // put in place of "%p"; -1 for none
    bool HeaderFooter = false; // a page-header or page-footer row

    std::int64_t ColumnCount() const { return columns_->ColumnCount; } // index of the last column; -1 without columns
    const std::vector<std::int64_t>& ColumnWidth() const { return columns_->ColumnWidth; } // pixels, per column
    std::int64_t TotalWidth() const { return columns_->TotalWidth; }
    const tpFont& Font() const { return store_->Font(store_->RowLooks(looks_)[0]); } // all zero until SetFont
    // The cell of a column as it stands: its text, look, wrapped lines and least height.
    tpCell Cell(std::int64_t column) const;
    // The text of a column's cell as assigned.
    const QString& CellText(std::int64_t column) const { return store_->Text(first_ + std::uint32_t(column)); }

    void SetFont(const tpFont& font);
    void ResetWidth(std::int64_t width);
    void CalculateWidths();
    // The height of the tallest cell, each at its column's width; every cell's
    // MaxHeight becomes that height. 'page' supplies the measuring surface.
    std::int64_t Height(Graphics& page);
    // Draws the cells left to right into a context whose origin is the row's corner.
    void Print(Graphics& g);
    // Lets go of the lines wrapped by the last Height, once the row is on its page; the
    // next Height wraps again.
    void ForgetLines()
    {
        if (CellCount() > 0) // a row without cells shares its number with the next row
            store_->ForgetLines(first_);
    }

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
    friend class tpPrinter; // sets a cell's picture, line styles and justification itself

    enum Field {
        kFont,
        kTextColor,
        kOrientation,
        kVOrientation,
        kBox,
        kBackColor,
        kBoxColor,
        kBoxStyle,
        kJustify,
        kPicture
    };

    std::int64_t CellCount() const { return columns_->ColumnCount + 1; }
    std::uint32_t LookOf(std::int64_t column) const { return store_->RowLooks(looks_)[std::size_t(column) + 1]; }
    // Whether the column is one of the row's, after reporting message for a bad one.
    bool Check(std::int64_t column, const char* message) const;
    template <class Same, class Set>
    void ChangeLook(std::int64_t column, Field field, std::size_t valueHash, const Same& same, const Set& set)
    {
        const std::uint32_t look = store_->Change(LookOf(column), field, valueHash, same, set);
        looks_ = store_->ChangeRowLooks(looks_, std::size_t(column) + 1, look);
    }
    void CellPicture(std::int64_t column, const QImage& value);
    void CellLineStyle(std::int64_t column, const tpBoxStyle& value);
    void CellJustify(std::int64_t column, bool value);

    std::int32_t maxHeight_ = 0; // every cell's MaxHeight
    std::uint32_t first_ = 0; // the store's number of the text of column 0
    std::uint32_t looks_ = 0; // the row's font and cell looks in the store
    std::shared_ptr<tpTableStore> store_;
    const tpColumns* columns_;
};

// An ordered group of row indices: the page header, the page footer, or one table header.
class tpHeader {
public:
    tpHeader() = default;
    std::vector<std::int64_t> RepLines;
    void AddRow(std::int64_t row) { RepLines.push_back(row); }
};
