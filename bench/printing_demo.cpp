// Prints a demonstration table to a PDF file, to look at by eye:
//   bench_printing --demo out.pdf
// Several pages, a page header, a repeated table header, a page footer with the page
// number, coloured and shaded cells, every frame style, wrapped and justified text.
#include "platform/print/QtPrinting.h"
#include "printing/tpPrinter.h"

#include <QPainter>
#include <cstdio>

// Builds the demo table with a page header, a page footer, a repeated heading, body rows and a
// total row, then prints it to the PDF at out. Returns 1 if the file cannot be opened and 0
// otherwise.
int RunPrintingDemo(const char* out)
{
    const QString path = QString::fromLocal8Bit(out);

    tpPrinter p(5, 5, 5, 5);
    p.PageOrientation = QStringLiteral("L");

    // ColumnPercentages is set again before each section, so every section has its own column
    // layout: two columns in the header, one in the footer, six in the table and two in the total
    // row.
    p.ColumnPercentages = QStringLiteral("70,30");
    tpFont title = tpPrinterCommon::CreateBaseFont();
    title.TextSize = 16;
    title.Bold = true;
    p.SetFont(title);
    p.AddHeaderRow();
    p.CellText(p.LastIndex, 0, QStringLiteral("Category Detail Report"));
    // The %p placeholder puts the page number in both the header and the footer.
    p.CellText(p.LastIndex, 1, QStringLiteral("Page %p"));
    p.CellAlignment(p.LastIndex, 1, QStringLiteral("R"));
    p.CellBox(p.LastIndex, 0, {false, true, false, false});
    p.CellBox(p.LastIndex, 1, {false, true, false, false});

    p.ColumnPercentages = QStringLiteral("100");
    tpFont small = tpPrinterCommon::CreateBaseFont();
    small.TextSize = 9;
    small.Italic = true;
    p.SetFont(small);
    p.AddFooterRow();
    p.CellText(p.LastIndex, 0, QStringLiteral("Page %p - printed by Corvale"));
    p.CellAlignment(p.LastIndex, 0, QStringLiteral("C"));

    p.ColumnPercentages = QStringLiteral("16,7,21,21,21,9");
    tpFont heading = tpPrinterCommon::CreateBaseFont();
    heading.Bold = true;
    p.AddTableHeader();
    p.SetFont(heading);
    p.AddRow();
    const char* heads[] = {"Date", "Check", "Payee", "Category", "Memo", "Amount"};
    for (int c = 0; c < 6; ++c) {
        p.CellText(p.LastIndex, c, QString::fromLatin1(heads[c]));
        p.CellBox(p.LastIndex, c, {true, true, true, true});
        p.CellAlignment(p.LastIndex, c, QStringLiteral("C"));
        p.CellBackColor(p.LastIndex, c, QColor(0xDD, 0xDD, 0xDD));
        p.CellBoxColor(p.LastIndex, c, Qt::black);
    }
    p.StopTableHeader();
    // The base font comes back after the heading, for the body rows.
    p.SetFont(tpPrinterCommon::CreateBaseFont());

    // The tick is drawn once, then reused in the check column of every salary row. The painter is
    // scoped so that it finishes before the image is used.
    QImage tick(12, 12, QImage::Format_ARGB32);
    tick.fill(Qt::transparent);
    {
        QPainter q(&tick);
        q.setRenderHint(QPainter::Antialiasing);
        q.setPen(QPen(QColor(0, 128, 0), 2));
        q.drawLine(2, 6, 5, 10);
        q.drawLine(5, 10, 10, 2);
    }

    const char* payees[] = {"Corner Market", "City Power & Light", "Acme Insurance Company of the Midwest", "Paycheck",
                            "Gas Station"};
    const char* memos[] = {"", "Monthly bill, paid online with the card ending 1234 after the reminder came",
                           "Annual premium for the house and the car, split over two payments this year as agreed", "",
                           "Fill-up"};
    // 140 rows, with two long memos that wrap, are enough for several pages.
    for (int i = 0; i < 140; ++i) {
        p.AddRow();
        const auto r = p.LastIndex;
        // Rows where i % 4 == 3 are deposits of 1500 + i; the others are payments of 12.5 times (i
        // % 7 + 1). For example i = 3 gives 1503.00 and i = 5 gives -75.00.
        const double amount = (i % 4 == 3) ? 1500.0 + i : -(12.5 * (i % 7 + 1));
        // The first number is i / 28 + 1 and the second is i % 28 + 1, so row 30 reads 2/3.
        p.CellText(r, 0, QStringLiteral("%1/%2/2026").arg(i / 28 + 1).arg(i % 28 + 1));
        // Only every third row has a check number; i = 3 has both 1003 and the tick.
        p.CellText(r, 1, i % 3 == 0 ? QString::number(1000 + i) : QString());
        p.CellText(r, 2, QString::fromLatin1(payees[i % 5]));
        p.CellText(r, 3, i % 4 == 3 ? QStringLiteral("Salary") : QStringLiteral("Household:Utilities"));
        p.CellText(r, 4, QString::fromLatin1(memos[i % 5]));
        p.CellText(r, 5, QString::number(amount, 'f', 2));
        p.CellAlignment(r, 1, QStringLiteral("C"));
        p.CellAlignment(r, 5, QStringLiteral("R"));
        p.CellJustify(r, 4, true);
        const std::int64_t style = (i % 6) - 1; // -1 to 4: every dash pattern
        for (int c = 0; c < 6; ++c) {
            p.CellBox(r, c, {true, true, true, true});
            // The dash style goes on the first two of the four entries; the other two stay at 0.
            p.CellLineStyle(r, c, {style, style, 0, 0});
        }
        // Negative amounts are printed in red.
        if (amount < 0)
            p.CellTextColor(r, 5, QColor(0xCC, 0, 0));
        // Odd rows are shaded. Rows where i % 10 == 0 are even, so their pink category cell never
        // meets the shading.
        if (i % 2 == 1)
            for (int c = 0; c < 6; ++c)
                p.CellBackColor(r, c, QColor(0xF0, 0xF0, 0xF0));
        if (i % 10 == 0)
            p.CellBackColor(r, 3, QColor(0xFF, 0xDD, 0xDD));
        if (i % 4 == 3)
            p.CellPicture(r, 1, tick);
    }
    p.EndTableHeader();

    p.SetFont(heading);
    p.ColumnPercentages = QStringLiteral("79,21");
    p.AddRow();
    p.CellText(p.LastIndex, 0, QStringLiteral("Total"));
    // The total is fixed text, not a sum of the rows.
    p.CellText(p.LastIndex, 1, QStringLiteral("12,345.67"));
    p.CellAlignment(p.LastIndex, 1, QStringLiteral("R"));
    p.CellBox(p.LastIndex, 0, {true, true, true, true});
    p.CellBox(p.LastIndex, 1, {true, true, true, true});

    platform::print::PrinterSetup setup;
    setup.PageSize = QPageSize(QPageSize::Letter);
    setup.Landscape = true;
    auto job = platform::print::OpenPdf(path, setup);
    // OpenPdf gives a null job when the file cannot be opened.
    if (!job) {
        std::fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    int pages = 0;
    // Only calls with non-null graphics are counted as pages.
    p.PageFinished = [&](Graphics* g, std::int64_t, std::int64_t) { pages += g ? 1 : 0; };
    // The print area comes from the setup's page geometry rather than from a fixed rectangle.
    p.PrintInto(*job, QRect(setup.Left(), setup.Top(), setup.Width(), setup.Height()));
    // Finishing the file comes before the message, so the page count is printed only once the PDF
    // is complete.
    job.reset();
    std::printf("%d pages written to %s\n", pages, out);
    return 0;
}
