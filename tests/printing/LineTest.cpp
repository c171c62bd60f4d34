// Table row: column widths from percentages, height, cell placement, page numbers
// and the column checks of the cell setters.
#include "PrintTestSupport.h"
#include "printing/tpLine.h"

#include <gtest/gtest.h>

namespace {
// Left edges of the cells as drawn (from the background fills).
std::vector<double> CellLefts(tpLine& row, int height = 20)
{
    // The page is 10 wider than the row so that no cell is cut by it. Height runs before Print, as
    // in the other tests, and each cell's background fill gives its left edge.
    RecordedPage page(int(row.TotalWidth()) + 10, height);
    row.Height(page.g);
    row.Print(page.g);
    std::vector<double> lefts;
    for (const auto& op : page.rec->OfKind(RecordedOp::Fill))
        lefts.push_back(op.rect.left());
    return lefts;
}
} // namespace

TEST(tpLineWidths, FollowPercentagesWithCorrections)
{
    struct Case {
        const char* list;
        std::int64_t width;
        std::vector<std::int64_t> widths;
        std::vector<double> lefts;
        QStringList messages;
    };
    const QString sum = QStringLiteral("tpLine.CalculateWidths: Percentages don't add to 100. Value: ");
    const QString reset = QStringLiteral("tpLine.CalculateWidths: Last column percentage reset. Value: ");
    // Each column gets its percentage of the width plus 1 for the pixel it shares with the cell
    // before it, which is why it starts 1 to the left; the last cell takes what remains. For
    // "25,60,15" at 500: 125; then 300 + 1 = 301 at 124; then 500 - 424 = 76 at 424. Decimals
    // count as whole numbers, so "33.3,33.3,33.4" sums to 99. A wrong sum is logged, and the last
    // percentage is reset to 100 less the others (100 - 66 = 34). Spaces around numbers are
    // allowed.
    const Case cases[] = {
        {"25,60,15", 500, {125, 301, 76}, {0, 124, 424}, {}},
        {"25,60,15", 764, {191, 459, 116}, {0, 190, 648}, {}},
        {"16,7,21,21,21,9", 500, {80, 36, 106, 106, 106, 71}, {0, 79, 114, 219, 324, 429}, {sum + "95", reset + "14"}},
        {"33.3,33.3,33.4", 500, {165, 166, 171}, {0, 164, 329}, {sum + "99", reset + "34"}},
        {"40 , 35 ,25", 500, {200, 176, 126}, {0, 199, 374}, {}},
        {"60,60", 500, {300, 201}, {0, 299}, {sum + "120", reset + "40"}},
        {"50", 500, {500}, {0}, {sum + "50", reset + "100"}},
        {"100", 500, {500}, {0}, {}},
    };
    for (const auto& c : cases) {
        DebugMessages log;
        tpLine row(QString::fromLatin1(c.list), c.width);
        row.SetFont(tpPrinterCommon::CreateBaseFont());
        EXPECT_EQ(row.ColumnWidth(), c.widths) << c.list;
        // ColumnCount is the last column index, one less than the number of widths.
        EXPECT_EQ(row.ColumnCount(), std::int64_t(c.widths.size()) - 1);
        EXPECT_EQ(log.messages, c.messages) << c.list;
        EXPECT_EQ(CellLefts(row), c.lefts) << c.list;
        // The last cell ends exactly at the row's width.
        EXPECT_EQ(c.lefts.back() + double(c.widths.back()), double(c.width)) << c.list;
    }
}

TEST(tpLineWidths, EmptyListGivesARowWithoutColumns)
{
    DebugMessages log;
    tpLine row(QString(), 500);
    // An empty list logs one message and gives -1. The row then measures 0, draws nothing and
    // rejects column 0.
    EXPECT_EQ(row.ColumnCount(), -1);
    EXPECT_TRUE(row.ColumnWidth().empty());
    EXPECT_EQ(log.messages, QStringList{"tpLine.CalculateWidths: Not enough columns."});
    RecordedPage page(600, 50);
    EXPECT_EQ(row.Height(page.g), 0);
    row.Print(page.g);
    EXPECT_TRUE(page.rec->ops.empty());
    row.CellText(0, QStringLiteral("x"));
    EXPECT_EQ(log.messages.last(), "tpLine.CellText: Invalid column number.");
}

TEST(tpLineWidths, ResetWidthRecomputesAndHeightNeverShrinks)
{
    tpLine row(QStringLiteral("25,60,15"), 100);
    row.SetFont(tpPrinterCommon::CreateBaseFont());
    row.CellText(1, QStringLiteral("one two three four five six"));
    RecordedPage page(800, 100);
    const std::int64_t narrow = row.Height(page.g);
    EXPECT_GT(narrow, 16);
    // Height writes the row's height into every cell's MaxHeight, so all cells come out equally
    // tall.
    for (std::int64_t c = 0; c <= row.ColumnCount(); ++c)
        EXPECT_EQ(row.Cell(c).MaxHeight, narrow);
    // ResetWidth recomputes the widths for 764 just as the constructor would.
    row.ResetWidth(764);
    EXPECT_EQ(row.ColumnWidth(), (std::vector<std::int64_t>{191, 459, 116}));
    EXPECT_EQ(row.Height(page.g), narrow) << "MaxHeight keeps the row as tall as before";
}

TEST(tpLineSetters, CheckTheColumnAndStoreIntoTheCell)
{
    tpLine row(QStringLiteral("25,60,15"), 500);
    row.SetFont(tpPrinterCommon::CreateBaseFont());
    DebugMessages log;
    struct Setter {
        const char* name;
        std::function<void(std::int64_t)> call;
    };
    const Setter setters[] = {
        {"CellBox",
         [&](std::int64_t c) {
             row.CellBox(c, {true, true, true, true});
         }},
        {"CellText", [&](std::int64_t c) { row.CellText(c, QStringLiteral("t")); }},
        {"CellFont", [&](std::int64_t c) { row.CellFont(c, tpPrinterCommon::CreateBaseFont()); }},
        {"CellAlignment", [&](std::int64_t c) { row.CellAlignment(c, QStringLiteral("R")); }},
        {"CellBackColor", [&](std::int64_t c) { row.CellBackColor(c, Qt::red); }},
        {"CellVAlignment", [&](std::int64_t c) { row.CellVAlignment(c, QStringLiteral("T")); }},
        {"CellBoxColor", [&](std::int64_t c) { row.CellBoxColor(c, Qt::blue); }},
        {"CellTextColor", [&](std::int64_t c) { row.CellTextColor(c, Qt::green); }},
    };
    for (const auto& s : setters) {
        log.messages.clear();
        // For three columns the valid numbers are 0 to 2, so -1 and 3 each log one message named
        // after the setter, while column 2 logs nothing.
        s.call(-1);
        s.call(3);
        const QString msg = QStringLiteral("tpLine.%1: Invalid column number.").arg(QLatin1String(s.name));
        EXPECT_EQ(log.messages, (QStringList{msg, msg}));
        log.messages.clear();
        s.call(2);
        EXPECT_TRUE(log.messages.isEmpty()) << s.name;
    }
    // All eight setters wrote to cell 2. CellTextColor lands in the colour of the cell's font.
    const tpCell c = row.Cell(2);
    EXPECT_EQ(c.Txt, "t");
    EXPECT_EQ(c.Orientation, "R");
    EXPECT_EQ(c.VOrientation, "T");
    EXPECT_EQ(c.BackColor, QColor(Qt::red));
    EXPECT_EQ(c.BoxColor, QColor(Qt::blue));
    EXPECT_EQ(c.Font.TextColor, QColor(Qt::green));
    EXPECT_TRUE(c.Box.Top && c.Box.Bottom && c.Box.Left && c.Box.Right);
    EXPECT_EQ(row.Cell(1).Txt, "") << "other cells untouched";
}

TEST(tpLineFont, SetFontOverwritesSingleCellFontsAndTextColourOnlyChangesColour)
{
    tpLine row(QStringLiteral("50,50"), 500);
    EXPECT_EQ(row.Cell(0).Font, tpFont{}) << "cells take the row's all-zero font until SetFont";
    tpFont big = tpPrinterCommon::CreateBaseFont();
    big.TextSize = 20;
    row.CellFont(0, big);
    row.CellTextColor(0, Qt::red);
    EXPECT_EQ(row.Cell(0).Font.TextSize, 20);
    EXPECT_EQ(row.Cell(0).Font.TextColor, QColor(Qt::red));
    // SetFont replaces each cell's whole font, dropping the size and colour set on cell 0 above.
    row.SetFont(tpPrinterCommon::CreateBaseFont());
    EXPECT_EQ(row.Cell(0).Font, tpPrinterCommon::CreateBaseFont());
}

TEST(tpLinePageNumber, ReplacesPercentPInHeaderFooterRowsOnly)
{
    struct Case {
        bool headerFooter;
        std::int64_t page;
        QStringList shown;
    };
    // %p is replaced only in a header or footer row, and a PageNumber of -1 leaves it as it is.
    // The case of 12 checks numbers of more than one digit.
    const Case cases[] = {
        {true, 3, {"Page 3 of x"}},
        {true, 12, {"Page 12 of x"}},
        {true, -1, {"Page %p of x"}},
        {false, 3, {"Page %p of x"}},
    };
    for (const auto& c : cases) {
        tpLine row(QStringLiteral("100"), 500);
        row.SetFont(tpPrinterCommon::CreateBaseFont());
        row.HeaderFooter = c.headerFooter;
        row.CellText(0, QStringLiteral("Page %p of x"));
        RecordedPage page(500, 20);
        row.Height(page.g);
        // PageNumber is set after Height and still takes effect, so the replacement happens when
        // the row is printed.
        row.PageNumber = c.page;
        row.Print(page.g);
        EXPECT_EQ(page.rec->Texts(), c.shown);
    }
    // "±" ends a printed line in a header or footer row.
    tpLine row(QStringLiteral("100"), 500);
    row.SetFont(tpPrinterCommon::CreateBaseFont());
    row.HeaderFooter = true;
    row.CellText(0, QStringLiteral("left") + QChar(0xB1) + QStringLiteral("p %p"));
    // The page is 40 high to hold the two lines the mark splits the text into.
    RecordedPage page(500, 40);
    row.Height(page.g);
    row.PageNumber = 2;
    row.Print(page.g);
    EXPECT_EQ(page.rec->Texts(), (QStringList{"left", "p 2"}));
}

TEST(tpHeader, KeepsRowsInTheOrderAdded)
{
    tpHeader h;
    EXPECT_TRUE(h.RepLines.empty());
    h.AddRow(4);
    h.AddRow(1);
    // AddRow appends without sorting, so 4 stays before 1.
    EXPECT_EQ(h.RepLines, (std::vector<std::int64_t>{4, 1}));
}
