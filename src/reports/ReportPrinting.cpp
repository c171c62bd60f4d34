/*
 * Turns a Report into rows of a tpPrinter table and prints them. FillPrinter writes the heading
 * row inside the printer's table-header section, then one row per report row. Each cell's text,
 * alignment, box and colours are set through the printer's LastIndex. Each font is set before its
 * section, so it applies to the rows added after it. SetupPrint fills the printer and then prints
 * with the shared setup, and Print2 builds the landscape printer and runs SetupPrint.
 */
#include "reports/ReportPrinting.h"

#include "printing/tpPrinter.h"

#include <vector>

namespace reports {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(0xFF, 0, 0);
const QColor kShade(0xEE, 0xEE, 0xEE);

tpFont ArialFont(int size)
{
    tpFont font = tpPrinterCommon::CreateBaseFont();
    font.TextFont(QStringLiteral("Arial"));
    font.TextSize = size;
    font.TextColor = kBlack;
    return font;
}

// Per column, the one-letter code in codes.
std::vector<QString> Alignments(const QString& codes, int columns)
{
    // A code string shorter than the column count leaves the missing columns with empty texts,
    // since mid past the end gives an empty string; "llr" for 3 columns gives l, l, r.
    std::vector<QString> out;
    for (int c = 0; c < columns; ++c)
        out.push_back(codes.mid(c, 1));
    return out;
}

} // namespace

void FillPrinter(tpPrinter& printer, const Report& report)
{
    const ReportLayout& layout = report.Layout();
    const int columns = layout.ColumnCount();
    printer.ColumnPercentages = layout.columnPercentages;

    printer.AddTableHeader();
    printer.SetFont(ArialFont(12));
    printer.AddRow();
    const tpBox underline{false, true, false, false};
    const std::vector<QString> headingAlignment = Alignments(layout.headingAlignment, columns);
    for (int c = 0; c < columns; ++c) {
        printer.CellText(printer.LastIndex, c, layout.printHeadings[c]);
        printer.CellBox(printer.LastIndex, c, underline);
        printer.CellAlignment(printer.LastIndex, c, headingAlignment[std::size_t(c)]);
    }
    printer.StopTableHeader();

    printer.SetFont(ArialFont(11));
    const std::vector<QString> bodyAlignment = Alignments(layout.bodyAlignment, columns);
    for (const ReportRow& row : report.Rows()) {
        printer.AddRow();
        const std::int64_t r = printer.LastIndex;
        for (int c = 0; c < columns; ++c) {
            printer.CellText(r, c, row.cells[std::size_t(c)]);
            printer.CellAlignment(r, c, bodyAlignment[std::size_t(c)]);
            printer.CellJustify(r, c, true);
            printer.CellBox(r, c, tpBox{});
            // The colour comes from the bit Report::Add set for this cell, so "-12.50" prints red
            // and other texts print black.
            printer.CellTextColor(r, c, row.Negative(c) ? kRed : kBlack);
            if (row.Shaded(c))
                printer.CellBackColor(r, c, kShade);
        }
    }
    printer.EndTableHeader();
}

void SetupPrint(tpPrinter& printer, const Report& report)
{
    FillPrinter(printer, report);
    // The setup object is the shared one in tpPrinterCommon, not one owned by this printer.
    printer.Print(tpPrinterCommon::mPrinterSetup);
}

void Print2(const Report& report)
{
    tpPrinter printer(5, 5, 5, 5);
    printer.PageOrientation = QStringLiteral("L");
    SetupPrint(printer, report);
}

} // namespace reports
