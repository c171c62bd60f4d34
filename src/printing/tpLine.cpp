/*
 * Builds and draws one table row whose cells live in a tpTableStore shared with the table. The row
 * keeps only the number of its first text, the number of its look list and a pointer to its column
 * layout. Each cell setter goes through ChangeLook, which passes the store the cell's current look
 * number, the field, a hash of the new value and two lambdas, then records the returned look
 * number in the row's look list. Height wraps every cell's text into line lists held by the store
 * and records the tallest cell. Print then draws from those lists.
 */
#include "printing/tpLine.h"

using tpPrinterCommon::DebugLog;

tpLine::tpLine(const QString& columnPercentages, std::int64_t width)
    : tpLine(std::make_shared<tpTableStore>(), columnPercentages, width)
{
}

// columns_ is initialised from store_, which works only because store_ is declared before columns_
// in the class; reordering those fields would read an empty pointer.
tpLine::tpLine(std::shared_ptr<tpTableStore> store, const QString& columnPercentages, std::int64_t width)
    : store_(std::move(store))
    , columns_(&store_->Columns(columnPercentages, width))
{
    CalculateWidths();
    TabHeader = -1;
    HeaderFooter = false;
    PageNumber = -1;
    // Every cell starts as a new cell given the row's font, which is all zero until SetFont.
    first_ = store_->AddTexts(std::max<std::int64_t>(CellCount(), 0));
    // The row's look list has CellCount + 1 entries: entry 0 is the row font and entry c + 1 is
    // the look of column c.
    looks_ = store_->NewRowLooks(CellCount());
}

void tpLine::CalculateWidths()
{
    // The layout is fetched again for the current percentages at the current total width;
    // everything below only reports.
    columns_ = &store_->Columns(*columns_, columns_->TotalWidth);
    if (!tpPrinterCommon::DebugLogHeard())
        return;
    if (columns_->ColumnCount == -1) {
        DebugLog(QStringLiteral("tpLine.CalculateWidths: Not enough columns."));
        return;
    }
    if (columns_->Sum != 100) {
        DebugLog(QStringLiteral("tpLine.CalculateWidths: Percentages don't add to 100. Value: ")
                 + QString::number(columns_->Sum));
        // The reported value is what the last column is given: with 30,30,30 the sum is 90 and the
        // last column becomes 100 - (90 - 30) = 40.
        DebugLog(QStringLiteral("tpLine.CalculateWidths: Last column percentage reset. Value: ")
                 + QString::number(100 - (columns_->Sum - columns_->Percentages.back())));
    }
}

void tpLine::ResetWidth(std::int64_t width)
{
    columns_ = &store_->Columns(*columns_, width);
    CalculateWidths();
}

void tpLine::SetFont(const tpFont& font)
{
    // The font's store number goes into entry 0 and also serves as the hash of the font field when
    // each cell's look is changed to carry the font.
    const std::uint32_t id = store_->FontId(font);
    looks_ = store_->ChangeRowLooks(looks_, 0, id);
    for (std::int64_t c = 0; c < CellCount(); ++c)
        ChangeLook(
            c, kFont, id, [&font](const tpCellStyle& s) { return s.Font == font; },
            [&font](tpCellStyle& s) { s.Font = font; });
}

std::int64_t tpLine::Height(Graphics& page)
{
    const std::int64_t n = CellCount();
    std::int64_t tallest = 0;
    if (n > 0) {
        std::vector<QStringList>& lines = store_->Lines(first_, n);
        // One measuring surface serves every cell: each wraps at its own column's width.
        auto measuring = page.MeasuringContext(int(TotalWidth()), 10);
        const std::vector<std::uint32_t>& looks = store_->RowLooks(looks_);
        for (std::int64_t c = 0; c < n; ++c) {
            // The least height passed in is the tallest height the previous Height found, so
            // measuring again never reports less than before.
            const std::int64_t h =
                tpCell::Measure(store_->Look(looks[std::size_t(c) + 1]), store_->Text(first_ + std::uint32_t(c)),
                                maxHeight_, columns_->ColumnWidth[std::size_t(c)], *measuring, lines[std::size_t(c)]);
            if (h > tallest)
                tallest = h;
        }
    }
    maxHeight_ = std::int32_t(tallest);
    return tallest;
}

void tpLine::Print(Graphics& g)
{
    // The cell's lines are joined on this sign so "%p" is replaced in one pass, then split back; a
    // line that itself holds the sign comes back as two.
    const QString sep(QChar(0x00B1)); // "±"
    const std::int64_t n = CellCount();
    if (n <= 0)
        return;
    const bool numbered = HeaderFooter && PageNumber != -1;
    // A row never measured draws no text lines; a numbered one puts its page number
    // into none.
    std::vector<QStringList>* lines = numbered ? &store_->Lines(first_, n) : store_->FindLines(first_);
    static const QStringList kNoLines;
    const std::vector<std::uint32_t>& looks = store_->RowLooks(looks_);
    std::int64_t left = 0;
    for (std::int64_t c = 0; c < n; ++c) {
        const std::int64_t w = columns_->ColumnWidth[std::size_t(c)];
        auto area = g.Clip(int(left), 0, int(w), g.Height());
        if (numbered) {
            QStringList& cellLines = (*lines)[std::size_t(c)];
            QString joined = cellLines.join(sep);
            // The replaced lines are written back into the store, so a later Print of the same
            // lines finds no "%p"; only a new Height wraps the text afresh.
            joined.replace(QLatin1String("%p"), QString::number(PageNumber));
            cellLines = joined.split(sep);
        }
        tpCell::Draw(*area, store_->Look(looks[std::size_t(c) + 1]), lines ? (*lines)[std::size_t(c)] : kNoLines);
        // Neighbouring cells share one pixel column: with widths 100 and 100 the second cell
        // starts at x = 99.
        left += w - 1;
    }
}

// The cell is a copy assembled from the store; changing it does not change the row.
tpCell tpLine::Cell(std::int64_t column) const
{
    tpCell cell;
    static_cast<tpCellStyle&>(cell) = store_->Look(LookOf(column));
    cell.Txt = CellText(column);
    cell.MaxHeight = maxHeight_;
    if (const auto* lines = store_->FindLines(first_))
        cell.TxtLines = (*lines)[std::size_t(column)];
    return cell;
}

bool tpLine::Check(std::int64_t column, const char* message) const
{
    // ColumnCount is the index of the last column, so valid columns run from 0 to ColumnCount
    // inclusive.
    if (column < 0 || column > ColumnCount()) {
        DebugLog(QString::fromLatin1(message));
        return false;
    }
    return true;
}

// Each setter hands ChangeLook the field, a hash of the new value, a test of whether a look
// already has that value, and how to set it.
void tpLine::CellBox(std::int64_t column, const tpBox& value)
{
    if (Check(column, "tpLine.CellBox: Invalid column number."))
        ChangeLook(
            column, kBox, tpStyleHash::Of(value), [&value](const tpCellStyle& s) { return s.Box == value; },
            [&value](tpCellStyle& s) { s.Box = value; });
}

void tpLine::CellText(std::int64_t column, const QString& value)
{
    if (Check(column, "tpLine.CellText: Invalid column number."))
        store_->Text(first_ + std::uint32_t(column)) = value;
}

void tpLine::CellFont(std::int64_t column, const tpFont& value)
{
    if (Check(column, "tpLine.CellFont: Invalid column number."))
        ChangeLook(
            column, kFont, tpStyleHash::Of(value), [&value](const tpCellStyle& s) { return s.Font == value; },
            [&value](tpCellStyle& s) { s.Font = value; });
}

void tpLine::CellAlignment(std::int64_t column, const QString& value)
{
    if (Check(column, "tpLine.CellAlignment: Invalid column number."))
        ChangeLook(
            column, kOrientation, tpStyleHash::Of(value),
            [&value](const tpCellStyle& s) { return s.Orientation == value; },
            [&value](tpCellStyle& s) { s.Orientation = value; });
}

void tpLine::CellBackColor(std::int64_t column, const QColor& value)
{
    if (Check(column, "tpLine.CellBackColor: Invalid column number."))
        ChangeLook(
            column, kBackColor, tpStyleHash::Of(value), [&value](const tpCellStyle& s) { return s.BackColor == value; },
            [&value](tpCellStyle& s) { s.BackColor = value; });
}

void tpLine::CellVAlignment(std::int64_t column, const QString& value)
{
    if (Check(column, "tpLine.CellVAlignment: Invalid column number."))
        ChangeLook(
            column, kVOrientation, tpStyleHash::Of(value),
            [&value](const tpCellStyle& s) { return s.VOrientation == value; },
            [&value](tpCellStyle& s) { s.VOrientation = value; });
}

void tpLine::CellBoxColor(std::int64_t column, const QColor& value)
{
    if (Check(column, "tpLine.CellBoxColor: Invalid column number."))
        ChangeLook(
            column, kBoxColor, tpStyleHash::Of(value), [&value](const tpCellStyle& s) { return s.BoxColor == value; },
            [&value](tpCellStyle& s) { s.BoxColor = value; });
}

void tpLine::CellTextColor(std::int64_t column, const QColor& value)
{
    if (Check(column, "tpLine.CellTextColor: Invalid column number."))
        ChangeLook(
            column, kTextColor, tpStyleHash::Of(value),
            [&value](const tpCellStyle& s) { return s.Font.TextColor == value; },
            [&value](tpCellStyle& s) { s.Font.TextColor = value; });
}

void tpLine::CellPicture(std::int64_t column, const QImage& value)
{
    // A picture's hash is its cache key, matching how looks compare pictures.
    ChangeLook(
        column, kPicture, std::size_t(value.cacheKey()),
        [&value](const tpCellStyle& s) { return s.iPic.cacheKey() == value.cacheKey(); },
        [&value](tpCellStyle& s) { s.iPic = value; });
}

void tpLine::CellLineStyle(std::int64_t column, const tpBoxStyle& value)
{
    ChangeLook(
        column, kBoxStyle, tpStyleHash::Of(value), [&value](const tpCellStyle& s) { return s.BoxStyle == value; },
        [&value](tpCellStyle& s) { s.BoxStyle = value; });
}

void tpLine::CellJustify(std::int64_t column, bool value)
{
    ChangeLook(
        column, kJustify, std::size_t(value), [value](const tpCellStyle& s) { return s.Justify == value; },
        [value](tpCellStyle& s) { s.Justify = value; });
}

// A table holds one row object per row: keep it small.
static_assert(sizeof(void*) != 8 || sizeof(tpLine) <= 56, "tpLine grew");
