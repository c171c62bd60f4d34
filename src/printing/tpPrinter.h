// The table printer: a table built row by row (body rows, table-header groups that
// repeat after page breaks, page header and footer rows), laid out over pages with
// margins and printed through the print dialog or into a given drawing context.
#pragma once

#include "printing/tpLine.h"

#include <QRect>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class tpPrinter {
public:
    // Page margins in millimetres.
    tpPrinter(std::int64_t top, std::int64_t bottom, std::int64_t left, std::int64_t right);

    QString PageOrientation = QStringLiteral("P"); // "L" (any case) prints in landscape
    std::int64_t LastIndex = 0; // index of the row added last
    QString ColumnPercentages; // columns of the rows added next
    tpFont Font; // font of the rows added next

    // Raised with (page context, position reached, page number) when a layout pass
    // starts (no context, 0, 0), before every page break and after the last page.
    std::function<void(Graphics*, std::int64_t, std::int64_t)> PageFinished;

    // Sets the orientation on the page setup (made when null and kept by the caller),
    // shows the print dialog and prints. Cancel prints nothing. The program must have
    // installed a print dialog service (platform::print::InstallSystemPrintDialogs).
    void Print(std::shared_ptr<platform::print::PrinterSetup>& setup);
    // Lays the table out into g, whose page is the rectangle r, once per copy.
    void PrintInto(Graphics& g, const QRect& r);

    void ResetWidth(std::int64_t width);
    void AddRow();
    void AddHeaderRow();
    void AddFooterRow();
    void AddTableHeader();
    void StopTableHeader();
    void EndTableHeader();
    void SetFont(const tpFont& font);

    // Cell operations: a row or column out of range is reported and ignored.
    void CellText(std::int64_t row, std::int64_t column, const QString& value);
    QString CellText(std::int64_t row, std::int64_t column);
    void CellBackColor(std::int64_t row, std::int64_t column, const QColor& value);
    void CellAlignment(std::int64_t row, std::int64_t column, const QString& value);
    void CellVAlignment(std::int64_t row, std::int64_t column, const QString& value);
    void CellBox(std::int64_t row, std::int64_t column, const tpBox& value);
    void CellBoxColor(std::int64_t row, std::int64_t column, const QColor& value);
    void CellTextColor(std::int64_t row, std::int64_t column, const QColor& value);
    void CellPicture(std::int64_t row, std::int64_t column, const QImage& value);
    void CellFont(std::int64_t row, std::int64_t column, const tpFont& value);
    void CellLineStyle(std::int64_t row, std::int64_t column, const tpBoxStyle& value);
    void CellJustify(std::int64_t row, std::int64_t column, bool value);

    // Read-only views of the table, for checks.
    std::int64_t RowCount() const { return std::int64_t(ReportLine.size()); }
    const tpLine& Row(std::int64_t i) const { return ReportLine[size_t(i)]; }
    const tpHeader* HeaderGroup() const { return Header.get(); }
    const tpHeader* FooterGroup() const { return Footer.get(); }
    const std::vector<tpHeader>& TableHeaderGroups() const { return intTabHeader; }
    const tpMargins& MarginsInPixels() const { return MarginsPixels; }
    std::int64_t PrintableWidth() const { return TotalWidth; }

private:
    tpLine NewRow() const;
    // The row's line for a cell operation, or nullptr after reporting op's message.
    tpLine* RowFor(std::int64_t row, std::int64_t column, const char* op);

    void CalculateValues(std::int64_t topOffset, std::int64_t leftOffset);
    std::unique_ptr<Graphics> CalcMargins(Graphics& g, const QRect& r);
    void SetupPrint(Graphics& body);
    // Height of the page header or footer lines with their spacing; 0 when there is none.
    std::int64_t PageGroupHeight(const tpHeader* group, Graphics& page);
    std::int64_t HeaderHeight(Graphics& page);
    std::int64_t FooterHeight(Graphics& page);
    std::int64_t TabHeaderHeight(std::int64_t group, Graphics& page);
    void PrintHeader(Graphics& area);
    void PrintFooter(Graphics& area);
    void PrintTabHeader(Graphics& area, std::int64_t group);
    void PrintGroup(Graphics& area, const tpHeader& group, std::int64_t start, bool numbered);
    std::int64_t StartPage(Graphics& body, std::int64_t footerHeight);
    void RaisePageFinished(Graphics* g, std::int64_t y, std::int64_t page);

    std::shared_ptr<tpTableStore> store_ = std::make_shared<tpTableStore>(); // shared by the rows
    std::deque<tpLine> ReportLine; // grows without moving the rows already built
    tpMargins MarginsMM;
    tpMargins MarginsPixels;
    std::int64_t CurrentPage = 0;
    std::int64_t TotalWidth = 0;
    std::vector<tpHeader> intTabHeader;
    bool InTabHeader = false;
    bool UseTabHeader = false;
    std::unique_ptr<tpHeader> Header;
    std::unique_ptr<tpHeader> Footer;
};
