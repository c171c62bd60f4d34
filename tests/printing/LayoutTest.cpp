// Laying a table out over pages on the recording context (line height 14 at 12
// points, so one-line rows are 16 high and rows of a font size s are s + 4 high).
#include "PrintTestSupport.h"
#include "platform/print/PrinterSetup.h"
#include "printing/tpPrinter.h"

#include <gtest/gtest.h>

namespace {

// A font whose one-line rows are h pixels high on the recording context.
tpFont RowFont(int h)
{
    // Starting from the base font means only the size differs. A size of h - 4 gives a line height
    // of h - 2, and with 2 added a line, a row of h.
    tpFont f = tpPrinterCommon::CreateBaseFont();
    f.TextSize = h - 4;
    return f;
}

// One PageFinished call: whether a drawing context came with it, the y it reported and the page
// number. The first call of a run has no context, y 0 and page 0.
struct PageEvent {
    bool hasContext;
    std::int64_t y, page;
    bool operator==(const PageEvent&) const = default;
};

// Run replaces the printer's PageFinished each time, and the handler captures this Job. The Job
// must therefore outlive any later print through the same printer that is not started by another
// Run.
struct Job {
    std::shared_ptr<Recording> rec = std::make_shared<Recording>();
    std::vector<PageEvent> events;

    // Prints p into a page of the given size at (0, 0) and records the events.
    void Run(tpPrinter& p, int w = 792, int h = 612)
    {
        p.PageFinished = [this](Graphics* g, std::int64_t y, std::int64_t page) {
            events.push_back({g != nullptr, y, page});
        };
        // RecordingGraphics writes into rec, which the Job keeps, so the ops of every page stay
        // readable after g is gone.
        RecordingGraphics g(w, h, rec);
        p.PrintInto(g, QRect(0, 0, w, h));
    }
    // Top edges (page coordinates) and pages of the background fills of cells whose text is t.
    std::vector<std::pair<int, double>> TextTops(const QString& prefix) const
    {
        std::vector<std::pair<int, double>> out;
        // Uses the clip top of each matching text op, which is the top of the cell's first line
        // box. For the one-line rows used here, that is the row's top.
        for (const auto& op : rec->ops)
            if (op.kind == RecordedOp::Text && op.text.startsWith(prefix))
                out.emplace_back(op.page, op.clip.top());
        return out;
    }
};

void AddRows(tpPrinter& p, int count, const QString& prefix, int height = 20)
{
    // The font is set before the rows are added so that each new row takes it. The text goes into
    // column 0 as the prefix plus the row's index.
    p.SetFont(RowFont(height));
    for (int i = 0; i < count; ++i) {
        p.AddRow();
        p.CellText(p.LastIndex, 0, prefix + QString::number(i));
    }
}

} // namespace

TEST(tpPrinterMargins, BodyRectangleFromMillimetres)
{
    struct Case {
        QRect page;
        std::int64_t margin;
        tpMargins pixels; // top, bottom, left, right
        QRect body;
    };
    // At the recording context's scale, 5 mm comes to 14 pixels and 10 mm to 28, and the body is
    // the page less the margins (792 - 28 = 764). A page rectangle starting at -18 moves the top
    // and left margins with it to -3. The body still ends 14 inside the far edges, at 774 - 14 =
    // 760, so it is 763 wide.
    const Case cases[] = {
        {{0, 0, 792, 612}, 5, {14, 14, 14, 14}, {14, 14, 764, 584}},
        {{-18, -18, 792, 612}, 5, {-3, 14, -3, 14}, {-3, -3, 763, 583}},
        {{0, 0, 612, 792}, 10, {28, 28, 28, 28}, {28, 28, 556, 736}},
        {{0, 0, 612, 792}, 0, {0, 0, 0, 0}, {0, 0, 612, 792}},
    };
    for (const auto& c : cases) {
        tpPrinter p(c.margin, c.margin, c.margin, c.margin);
        p.ColumnPercentages = QStringLiteral("25,60,15");
        p.AddRow();
        p.CellBox(0, 0, {true, true, true, true});
        auto rec = std::make_shared<Recording>();
        RecordingGraphics g(c.page.width(), c.page.height(), rec);
        // PrintInto gets the page rectangle, not the body. The margins are worked out from it, so
        // they are checked after printing.
        p.PrintInto(g, c.page);
        EXPECT_EQ(p.MarginsInPixels(), c.pixels);
        EXPECT_EQ(p.PrintableWidth(), c.body.width());
        EXPECT_EQ(p.Row(0).TotalWidth(), c.body.width()) << "rows re-widthed before layout";
        const auto fills = rec->OfKind(RecordedOp::Fill);
        ASSERT_FALSE(fills.empty());
        // The first fill is the single row's background, so its top-left is the body's. Its clip
        // must stay within the part of the body that lies on the page.
        EXPECT_EQ(fills[0].rect.topLeft(), QPointF(c.body.topLeft()));
        EXPECT_TRUE(c.body.intersected(QRect(0, 0, c.page.width(), c.page.height())).contains(fills[0].clip));
    }
}

TEST(tpPrinterPagination, StacksRowsSharingOnePixelAndBreaksWhenFull)
{
    // Body 584 high; rows of 20 start at 19 * k; 30 fit on a page.
    tpPrinter p(5, 5, 5, 5);
    p.ColumnPercentages = QStringLiteral("100");
    AddRows(p, 61, QStringLiteral("row "));
    Job job;
    job.Run(p);
    const auto tops = job.TextTops(QStringLiteral("row "));
    ASSERT_EQ(tops.size(), 61u);
    // Row k fits while 19k + 20 <= 584, so k runs from 0 to 29. Row 30 opens page 2, and row 60
    // alone makes page 3.
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(tops[k], std::make_pair(1, 14.0 + 19 * k)) << k;
    EXPECT_EQ(tops[30], std::make_pair(2, 14.0));
    EXPECT_EQ(tops[60], std::make_pair(3, 14.0));
    // After the first call without a context, each page reports the y where its next row would
    // start: 19 × 30 = 570 on full pages, and 19 on the last, which holds one row.
    EXPECT_EQ(job.events, (std::vector<PageEvent>{{false, 0, 0}, {true, 570, 1}, {true, 570, 2}, {true, 19, 3}}));
    EXPECT_EQ(job.rec->pages, 3);
}

TEST(tpPrinterPagination, RowEndingExactlyAtTheBottomStays)
{
    // Body 100 high: rows of 20 at 0, 19, 38, 57, 76 (ends at 96); a row of 24 at 76
    // ends at 100 and stays; 25 moves on.
    struct Case {
        int lastHeight;
        int pages;
    };
    for (const Case c : {Case{24, 1}, Case{25, 2}}) {
        tpPrinter p(0, 0, 0, 0);
        p.ColumnPercentages = QStringLiteral("100");
        AddRows(p, 4, QStringLiteral("r"));
        // The last row gets its own height through AddRows, which resets the printer font; rows
        // added after it would take that font too.
        AddRows(p, 1, QStringLiteral("last"), c.lastHeight);
        Job job;
        job.Run(p, 300, 100);
        EXPECT_EQ(job.rec->pages, c.pages) << c.lastHeight;
    }
}

TEST(tpPrinterPagination, RepeatsTheTableHeaderAfterABreak)
{
    tpPrinter p(5, 5, 5, 5);
    p.ColumnPercentages = QStringLiteral("50,50");
    // AddTableHeader opens the group and StopTableHeader ends its heading rows. The rows added up
    // to EndTableHeader belong to the group and get the heading again after a break.
    p.AddTableHeader();
    p.SetFont(RowFont(24));
    p.AddRow();
    p.CellText(p.LastIndex, 0, QStringLiteral("Heading"));
    p.StopTableHeader();
    AddRows(p, 31, QStringLiteral("body "));
    p.EndTableHeader();
    AddRows(p, 40, QStringLiteral("after "));
    Job job;
    job.Run(p);
    // Header at 0, body rows at 23, 42, ...; after 29 body rows y is 574.
    const auto heads = job.TextTops(QStringLiteral("Heading"));
    EXPECT_EQ(heads, (std::vector<std::pair<int, double>>{{1, 14}, {2, 14}}));
    const auto body = job.TextTops(QStringLiteral("body "));
    // The heading is 24 high, so body row k starts at 23 + 19k and fits while 23 + 19k + 20 <=
    // 584, that is, up to k = 28. Row 29 goes to page 2, below the repeated heading.
    EXPECT_EQ(body[0], std::make_pair(1, 14.0 + 23));
    EXPECT_EQ(body[28], std::make_pair(1, 14.0 + 23 + 19 * 28));
    EXPECT_EQ(body[29], std::make_pair(2, 14.0 + 23));
    ASSERT_GE(job.events.size(), 2u);
    EXPECT_EQ(job.events[1], (PageEvent{true, 574, 1}));
    // Rows after EndTableHeader carry no group: the page they begin has no heading.
    const auto after = job.TextTops(QStringLiteral("after "));
    // after.back() is the last "after" row. Page 2 holds the heading, body rows 29 and 30, then 27
    // "after" rows (61 + 19k + 20 <= 584 gives k up to 26), so the other 13 land on page 3.
    const int firstPageOfAfter = after.back().first;
    EXPECT_EQ(firstPageOfAfter, 3);
    EXPECT_TRUE(job.TextTops(QStringLiteral("Heading")).back().first < firstPageOfAfter);
    for (const auto& [page, top] : after)
        if (page == 3) {
            EXPECT_EQ(top, 14.0) << "first row of page 3 at the top, no heading";
            break;
        }
}

TEST(tpPrinterPageHeaderFooter, PlacedOnEveryPageWithPageNumbers)
{
    tpPrinter p(5, 5, 5, 5);
    p.ColumnPercentages = QStringLiteral("100");
    p.SetFont(RowFont(20));
    p.AddHeaderRow();
    p.CellText(p.LastIndex, 0, QStringLiteral("Top %p"));
    p.AddFooterRow();
    p.CellText(p.LastIndex, 0, QStringLiteral("Page %p"));
    AddRows(p, 40, QStringLiteral("row %p "));
    Job job;
    job.Run(p);
    // Header height 20 + 2 + 5 = 27; footer area from 584 - 27 = 557, its row 8 below.
    EXPECT_EQ(job.TextTops(QStringLiteral("Top ")), (std::vector<std::pair<int, double>>{{1, 14}, {2, 14}}));
    EXPECT_EQ(job.TextTops(QStringLiteral("Page ")),
              (std::vector<std::pair<int, double>>{{1, 14 + 557 + 8}, {2, 14 + 557 + 8}}));
    // Header and footer rows are drawn anew on each page, with %p replaced by that page's number.
    EXPECT_EQ(job.rec->Texts(1).filter(QStringLiteral("Page ")), QStringList{"Page 1"});
    EXPECT_EQ(job.rec->Texts(2).filter(QStringLiteral("Page ")), QStringList{"Page 2"});
    EXPECT_EQ(job.rec->Texts(2).filter(QStringLiteral("Top ")), QStringList{"Top 2"});
    EXPECT_EQ(job.rec->Texts(1).filter(QStringLiteral("row ")).first(), "row %p 0") << "body rows keep %p";
    const auto rows = job.TextTops(QStringLiteral("row "));
    EXPECT_EQ(rows[0], std::make_pair(1, 14.0 + 27));
    // Rows fit while they end at 557: 27 + 19k + 20 <= 557 gives k <= 26, so 27 rows a page.
    EXPECT_EQ(rows[26].first, 1);
    EXPECT_EQ(rows[27], std::make_pair(2, 14.0 + 27));
    // The footer area clips its own row: nothing drawn below the body.
    const auto footer = job.rec->FindText(QStringLiteral("Page 1"));
    ASSERT_NE(footer, nullptr);
    // clip.bottom() is the last pixel row inside the clip, hence the + 1. The body ends at 14 +
    // 584 = 598.
    EXPECT_EQ(footer->clip.bottom() + 1, 14 + 584);
}

TEST(tpPrinterPageHeaderFooter, EmptyTableStillPrintsOnePage)
{
    {
        tpPrinter p(5, 5, 5, 5);
        Job job;
        job.Run(p);
        // With no rows the printer still makes one page, but only the first call, without a
        // context, comes.
        EXPECT_EQ(job.events, (std::vector<PageEvent>{{false, 0, 0}}));
        EXPECT_EQ(job.rec->pages, 1);
    }
    {
        tpPrinter p(5, 5, 5, 5);
        p.ColumnPercentages = QStringLiteral("100");
        p.SetFont(RowFont(20));
        p.AddHeaderRow();
        Job job;
        job.Run(p);
        // A header row alone makes the page finish with y 27, the height of the header area.
        EXPECT_EQ(job.events, (std::vector<PageEvent>{{false, 0, 0}, {true, 27, 1}}));
    }
}

TEST(tpPrinterCopies, EachCopyIsTheWholeTableNumberedFromOne)
{
    struct Case {
        int copies;
        int pages;
    };
    // 70 rows beside the footer area: 19k + 20 <= 557 allows 29 rows a page, so 29 + 29 + 12 rows
    // make 3 pages. A count of 0 copies prints once, like 1.
    for (const Case c : {Case{2, 6}, Case{0, 3}, Case{1, 3}}) {
        tpPrinter p(5, 5, 5, 5);
        p.ColumnPercentages = QStringLiteral("100");
        p.SetFont(RowFont(20));
        p.AddFooterRow();
        p.CellText(p.LastIndex, 0, QStringLiteral("Page %p"));
        AddRows(p, 70, QStringLiteral("row ")); // 3 pages
        Job job;
        // The copy count is set on the recording, not on the printer. Each copy starts its page
        // numbers again at 1.
        job.rec->copies = c.copies;
        job.Run(p);
        EXPECT_EQ(job.rec->pages, c.pages) << c.copies;
        QStringList numbers;
        for (const auto& t : job.rec->Texts())
            if (t.startsWith(QStringLiteral("Page ")))
                numbers << t.mid(5);
        QStringList expected = {"1", "2", "3"};
        if (c.copies == 2)
            expected += expected;
        EXPECT_EQ(numbers, expected);
        const size_t perCopy = 4;
        // Each copy makes its own first call without a context plus one call a page: 1 + 3 = 4.
        EXPECT_EQ(job.events.size(), perCopy * size_t(std::max(1, c.copies)));
    }
}

// Rows keep their wrapped lines only until they are on their page; printing again
// wraps them anew and draws the same.
TEST(tpPrinterCopies, PrintingAgainDrawsTheSameAndPrintedRowsKeepNoLines)
{
    tpPrinter p(5, 5, 5, 5);
    p.ColumnPercentages = QStringLiteral("30,70");
    p.AddHeaderRow();
    p.CellText(p.LastIndex, 1, QStringLiteral("Page %p"));
    p.AddTableHeader();
    AddRows(p, 1, QStringLiteral("Heading "));
    p.StopTableHeader();
    for (int i = 0; i < 60; ++i) {
        p.AddRow();
        p.CellText(p.LastIndex, 0, QStringLiteral("row %1").arg(i));
        // The memo repeats 1 to 6 times as i cycles, giving rows of differing heights to break
        // across pages.
        p.CellText(p.LastIndex, 1, QStringLiteral("a memo long enough to wrap in its column %1 ").repeated(1 + i % 6));
        p.CellJustify(p.LastIndex, 1, true);
    }
    p.EndTableHeader();
    Job first, second;
    first.Run(p);
    // ColumnCount is the last column index, hence the <=. Every cell of every row must have
    // dropped its wrapped lines after the first run.
    for (std::int64_t r = 0; r < p.RowCount(); ++r)
        for (std::int64_t c = 0; c <= p.Row(r).ColumnCount(); ++c)
            ASSERT_TRUE(p.Row(r).Cell(c).TxtLines.isEmpty()) << r << "," << c;
    second.Run(p);
    ASSERT_GT(first.rec->pages, 2);
    // Both runs use the same printer, so state left behind by the first run would show here as a
    // different op. Kinds, pages, positions, clips and texts are compared one by one.
    ASSERT_EQ(first.rec->ops.size(), second.rec->ops.size());
    for (size_t i = 0; i < first.rec->ops.size(); ++i) {
        const RecordedOp &a = first.rec->ops[i], &b = second.rec->ops[i];
        ASSERT_TRUE(a.kind == b.kind && a.page == b.page && a.rect == b.rect && a.line == b.line && a.pos == b.pos
                    && a.text == b.text && a.clip == b.clip)
            << "op " << i << " " << a.text.toStdString();
    }
    EXPECT_EQ(first.events, second.events);
}

// A row taller than an empty page used to move to a new page again and again; it is
// now printed cut at the bottom of the page, and printing goes on.
TEST(tpPrinterPagination, RowTallerThanAnEmptyPageIsClippedAndPrintingGoesOn)
{
    tpPrinter p(0, 0, 0, 0);
    p.ColumnPercentages = QStringLiteral("100");
    p.AddTableHeader();
    AddRows(p, 1, QStringLiteral("Heading "));
    p.StopTableHeader();
    AddRows(p, 1, QStringLiteral("before "));
    QString tall;
    for (int i = 0; i < 40; ++i)
        tall += QStringLiteral("line%1\n").arg(i);
    p.SetFont(RowFont(20));
    p.AddRow();
    p.CellText(p.LastIndex, 0, tall); // 40 lines of 20: 800 high in a body of 300
    AddRows(p, 2, QStringLiteral("after "));
    Job job;
    job.Run(p, 400, 300);
    // The page is 400 by 300 with no margins. The heading at 0 and "before" at 19 make page 1,
    // since the 800-high row cannot fit below them. On page 2 it starts at 19, under the repeated
    // heading, and is cut at 300 instead of being moved again.
    EXPECT_EQ(job.rec->pages, 3);
    // Page 2: the repeated heading, then the tall row cut at the bottom of the body.
    EXPECT_EQ(job.rec->Texts(2).first(), "Heading 0");
    EXPECT_NE(job.rec->FindText(QStringLiteral("line0"), 2), nullptr);
    const auto last = job.rec->FindText(QStringLiteral("line39"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->clip.isEmpty()) << "cut off below the page";
    const auto fills = job.rec->OfKind(RecordedOp::Fill, 2);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[1].rect, QRectF(0, 20, 400, 799)); // its top line is the heading's
    // The clip runs from the row's top (19) to the body's bottom, 300 - 19 high, while the fill
    // keeps the row's full size.
    EXPECT_EQ(fills[1].clip, QRect(0, 19, 400, 300 - 19));
    // The two "after" rows follow on page 3.
    EXPECT_EQ(job.TextTops(QStringLiteral("after ")).front().first, 3);
}

TEST(tpPrinterPagination, PageHeaderAndFooterLeavingNoRoomStillEnds)
{
    tpPrinter p(0, 0, 0, 0);
    p.ColumnPercentages = QStringLiteral("100");
    p.SetFont(RowFont(60));
    p.AddHeaderRow();
    p.AddFooterRow();
    AddRows(p, 3, QStringLiteral("r"));
    Job job;
    job.Run(p, 300, 120); // header and footer take 67 each
    // At 120 high, a header area and a footer area of 60 + 2 + 5 = 67 each leave no room. Printing
    // still ends, and the 3 rows take 3 pages.
    EXPECT_EQ(job.rec->pages, 3);
}

TEST(tpPrinterPrint, SetsOrientationAndPrintsThroughTheDialogSeam)
{
    struct Case {
        const char* orientation;
        bool landscape;
        const char* message;
    };
    // Only "L" or "l" selects landscape; anything else, even "Landscape" or an empty code, gives
    // portrait. The choice is logged once as a debug message.
    const Case cases[] = {{"L", true, "Landscape selected."},
                          {"l", true, "Landscape selected."},
                          {"P", false, "Portrait selected."},
                          {"", false, "Portrait selected."},
                          {"Landscape", false, "Portrait selected."}};
    for (const auto& c : cases) {
        platform::print::ScopedScriptedPrintDialogs dialogs;
        auto rec = std::make_shared<Recording>();
        // Each scripted answer takes the PrinterSetup the dialog was shown with and returns the
        // context to draw into; here it records into rec at the setup's size.
        dialogs->answers.push_back([rec](platform::print::PrinterSetup& s) {
            return std::make_unique<RecordingGraphics>(s.Width(), s.Height(), rec);
        });
        tpPrinter p(5, 5, 5, 5);
        p.PageOrientation = QString::fromLatin1(c.orientation);
        p.ColumnPercentages = QStringLiteral("100");
        p.AddRow();
        p.CellText(0, 0, QStringLiteral("printed"));
        std::shared_ptr<platform::print::PrinterSetup> setup;
        DebugMessages log;
        p.Print(setup);
        ASSERT_NE(setup, nullptr) << "a page setup is made and kept";
        EXPECT_EQ(setup->Landscape, c.landscape);
        EXPECT_EQ(log.messages, QStringList{QString::fromLatin1(c.message)});
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].landscape, c.landscape);
        EXPECT_EQ(dialogs->shown[0].width > dialogs->shown[0].height, c.landscape);
        EXPECT_NE(rec->FindText(QStringLiteral("printed")), nullptr);
        // PrintableWidth follows the chosen setup: its width less two 5 mm margins of 14.
        EXPECT_EQ(p.PrintableWidth(), setup->Width() - 28);
    }
}

TEST(tpPrinterPrint, CancelPrintsNothingButKeepsTheSetup)
{
    platform::print::ScopedScriptedPrintDialogs dialogs; // no answer: cancel
    tpPrinter p(5, 5, 5, 5);
    p.PageOrientation = QStringLiteral("L");
    p.ColumnPercentages = QStringLiteral("100");
    p.AddRow();
    int events = 0;
    p.PageFinished = [&](Graphics*, std::int64_t, std::int64_t) { ++events; };
    std::shared_ptr<platform::print::PrinterSetup> setup;
    // Print with a null setup creates one even when the dialog is cancelled, with the orientation
    // applied. Nothing is printed, so PageFinished never fires.
    p.Print(setup);
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(setup->Landscape);
    EXPECT_EQ(events, 0);
    // The same setup object serves the next print.
    auto kept = setup;
    p.PageOrientation = QStringLiteral("P");
    // Passing the kept setup back reuses that object and updates its orientation.
    p.Print(setup);
    EXPECT_EQ(setup, kept);
    EXPECT_FALSE(setup->Landscape);
    EXPECT_EQ(dialogs->shown.size(), 2u);
}
