// Laying the table out over pages: margins, page header and footer, rows that do
// not fit moving to the next page with their table header repeated, copies.
#include "printing/tpPrinter.h"

using tpPrinterCommon::DebugLog;

// A null setup is created and handed back through the reference, so the caller's later prints
// reuse it. The orientation is written into the setup before the dialog opens. A missing dialog
// service is only logged. The printable rectangle is read from the setup after the dialog returns.
void tpPrinter::Print(std::shared_ptr<platform::print::PrinterSetup>& setup)
{
    if (!setup)
        setup = std::make_shared<platform::print::PrinterSetup>();
    if (PageOrientation.compare(QLatin1String("L"), Qt::CaseInsensitive) == 0) {
        DebugLog(QStringLiteral("Landscape selected."));
        setup->Landscape = true;
    } else {
        DebugLog(QStringLiteral("Portrait selected."));
        setup->Landscape = false;
    }
    auto* dialogs = platform::print::PrintDialogs();
    if (!dialogs) {
        DebugLog(QStringLiteral("tpPrinter.Print: No print dialog installed."));
        return;
    }
    auto g = dialogs->ShowPrintDialog(*setup);
    if (!g)
        return;
    PrintInto(*g, QRect(setup->Left(), setup->Top(), setup->Width(), setup->Height()));
}

// Pixel margins are computed once. Each copy after the first starts on a new page and lays the
// whole table out again, so every copy raises the start event and numbers its pages from 1. A
// Copies() value below 1 still prints one copy.
void tpPrinter::PrintInto(Graphics& g, const QRect& r)
{
    CalculateValues(r.top(), r.left());
    const int copies = std::max(1, g.Copies());
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0)
            g.NextPage();
        auto body = CalcMargins(g, r);
        SetupPrint(*body);
    }
}

// At 2.835 pixels per millimetre; only the top and left also take the rectangle's offset. E.g. a
// 10 mm top margin with offset 20 gives int(28.35 + 20) = 48.
void tpPrinter::CalculateValues(std::int64_t topOffset, std::int64_t leftOffset)
{
    constexpr double pixelsPerMM = 2.835;
    MarginsPixels.Top = std::int64_t(double(MarginsMM.Top) * pixelsPerMM + double(topOffset));
    MarginsPixels.Bottom = std::int64_t(double(MarginsMM.Bottom) * pixelsPerMM);
    MarginsPixels.Left = std::int64_t(double(MarginsMM.Left) * pixelsPerMM + double(leftOffset));
    MarginsPixels.Right = std::int64_t(double(MarginsMM.Right) * pixelsPerMM);
}

// The width runs from the left margin to the rectangle's right edge less the right margin; e.g.
// left 20, width 500 and margins 48 and 28 give 444. SetupPrint gives every row this width.
std::unique_ptr<Graphics> tpPrinter::CalcMargins(Graphics& g, const QRect& r)
{
    TotalWidth = r.left() + r.width() - MarginsPixels.Left - MarginsPixels.Right;
    const std::int64_t height = r.top() + r.height() - MarginsPixels.Top - MarginsPixels.Bottom;
    return g.Clip(int(MarginsPixels.Left), int(MarginsPixels.Top), int(TotalWidth), int(height));
}

// Each line counts 2 pixels more than its height, and the group adds 5.67 before truncating: two
// lines of 20 give int(44 + 5.67) = 49.
std::int64_t tpPrinter::PageGroupHeight(const tpHeader* group, Graphics& page)
{
    if (!group)
        return 0;
    double sum = 0;
    for (std::int64_t i : group->RepLines)
        sum += double(ReportLine[size_t(i)].Height(page) + 2);
    return std::int64_t(sum + 5.67);
}

std::int64_t tpPrinter::HeaderHeight(Graphics& page) { return PageGroupHeight(Header.get(), page); }
std::int64_t tpPrinter::FooterHeight(Graphics& page) { return PageGroupHeight(Footer.get(), page); }

// Unlike the page groups, table header lines are summed with no spacing.
std::int64_t tpPrinter::TabHeaderHeight(std::int64_t group, Graphics& page)
{
    std::int64_t sum = 0;
    for (std::int64_t i : intTabHeader[size_t(group)].RepLines)
        sum += ReportLine[size_t(i)].Height(page);
    return sum;
}

// Lines stack downward from start, each clipped to its own height. Only page header and footer
// rows have their page number set to the current page before they are drawn. ForgetLines follows
// each print, so the store keeps no lines for a row that is already drawn.
void tpPrinter::PrintGroup(Graphics& area, const tpHeader& group, std::int64_t start, bool numbered)
{
    std::int64_t pos = start;
    for (std::int64_t i : group.RepLines) {
        tpLine& row = ReportLine[size_t(i)];
        const std::int64_t h = row.Height(area);
        auto rowArea = area.Clip(0, int(pos), area.Width(), int(h));
        if (numbered)
            row.PageNumber = CurrentPage;
        row.Print(*rowArea);
        row.ForgetLines();
        pos += h;
    }
}

void tpPrinter::PrintHeader(Graphics& area) { PrintGroup(area, *Header, 0, true); }
// The footer's lines start 8 pixels into its area.
void tpPrinter::PrintFooter(Graphics& area) { PrintGroup(area, *Footer, 8, true); }
void tpPrinter::PrintTabHeader(Graphics& area, std::int64_t group)
{
    PrintGroup(area, intTabHeader[size_t(group)], 0, false);
}

// Draws the page header and footer of a new page; returns where the rows start.
std::int64_t tpPrinter::StartPage(Graphics& body, std::int64_t footerHeight)
{
    std::int64_t y = 0;
    const int w = body.Width(), h = body.Height();
    if (Header) {
        const std::int64_t hh = HeaderHeight(body);
        auto area = body.Clip(0, 0, w, int(hh));
        PrintHeader(*area);
        y = hh;
    }
    // The footer is placed against the bottom of the body, using the height SetupPrint passes in
    // rather than measuring it again.
    if (Footer) {
        auto area = body.Clip(0, int(h - footerHeight), w, int(footerHeight));
        PrintFooter(*area);
    }
    return y;
}

void tpPrinter::RaisePageFinished(Graphics* g, std::int64_t y, std::int64_t page)
{
    if (PageFinished)
        PageFinished(g, y, page);
}

// Rows are placed top to bottom. One that does not fit below the current position goes to a new
// page, where the page header and footer and then the row's table header group are drawn first.
void tpPrinter::SetupPrint(Graphics& body)
{
    RaisePageFinished(nullptr, 0, 0);
    std::int64_t y = 0;
    CurrentPage = 1;
    // Every row gets the printable width before any row is measured.
    for (auto& row : ReportLine)
        row.ResetWidth(TotalWidth);

    const int w = body.Width();
    const std::int64_t h = body.Height();
    // The footer's rows never change between pages, so neither does its height.
    const std::int64_t footerHeight = FooterHeight(body);
    const double rowSpaceBottom = double(h - footerHeight);
    y = StartPage(body, footerHeight);
    // True while no row of the table stands on the page (repeated headers aside).
    bool emptyPage = true;

    for (size_t i = 0; i < ReportLine.size(); ++i) {
        tpLine& row = ReportLine[i];
        // Rows flagged HeaderFooter take no place in the flow of the body.
        if (row.HeaderFooter)
            continue;
        // Each row takes at most two passes: one that does not fit on a page holding rows gets a
        // new page, and on that empty page it is printed whole or cut.
        for (;;) {
            const std::int64_t rowHeight = row.Height(body);
            // E.g. with a body 800 high and a footer of 49, the row space ends at 751; at y 700 a
            // row of 60 needs 760 and moves on.
            if (double(y + rowHeight) <= rowSpaceBottom) {
                auto area = body.Clip(0, int(y), w, int(rowHeight));
                row.Print(*area);
                row.ForgetLines();
                // Advancing by height - 1 makes consecutive rows overlap by one pixel.
                y = y + rowHeight - 1;
                emptyPage = false;
                break;
            }
            if (emptyPage) {
                // Taller than an empty page: another page would not help. Print what
                // fits, cut at the bottom of the row space, and carry on.
                auto rowSpace = body.Clip(0, 0, w, int(std::max<std::int64_t>(h - footerHeight, 0)));
                auto area = rowSpace->Clip(0, int(y), w, int(rowHeight));
                row.Print(*area);
                row.ForgetLines();
                // y moves at least to the bottom of the row space, so the next row with any height
                // goes to a new page.
                y = std::max<std::int64_t>(y, h - footerHeight);
                emptyPage = false;
                break;
            }
            // PageFinished receives the page being left and the position reached on it. The table
            // header is repeated only when the row's index names an existing group, so a negative
            // index repeats none.
            RaisePageFinished(&body, y, CurrentPage);
            body.NextPage();
            ++CurrentPage;
            y = StartPage(body, footerHeight);
            if (row.TabHeader >= 0 && row.TabHeader < std::int64_t(intTabHeader.size())) {
                const std::int64_t th = TabHeaderHeight(row.TabHeader, body);
                auto area = body.Clip(0, int(y), w, int(th));
                PrintTabHeader(*area, row.TabHeader);
                y = y + th - 1;
            }
            emptyPage = true;
        }
    }
    // The closing event is raised only when y has moved off 0.
    if (y > 0)
        RaisePageFinished(&body, y, CurrentPage);
}
