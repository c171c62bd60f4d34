// Building a table: rows, table-header groups, page header and footer rows and the
// bounds checks of the cell operations.
#include "PrintTestSupport.h"
#include "printing/tpPrinter.h"

#include <gtest/gtest.h>

#include <functional>

TEST(tpPrinterNew, StartsEmptyAndRejectsEveryCell)
{
    // A new printer is portrait, has no rows yet still reports LastIndex 0, has no column
    // percentages and uses the base font.
    tpPrinter p(5, 5, 5, 5);
    EXPECT_EQ(p.PageOrientation, "P");
    EXPECT_EQ(p.LastIndex, 0);
    EXPECT_EQ(p.ColumnPercentages, "");
    EXPECT_EQ(p.Font, tpPrinterCommon::CreateBaseFont());
    EXPECT_EQ(p.RowCount(), 0);
    EXPECT_EQ(p.HeaderGroup(), nullptr);
    EXPECT_EQ(p.FooterGroup(), nullptr);
    // The listener is installed only now, so just the two CellText calls below can add messages.
    DebugMessages log;
    // With no rows, the setter and the getter both report a bad row; the getter then returns an
    // empty text.
    p.CellText(0, 0, QStringLiteral("x"));
    EXPECT_EQ(p.CellText(0, 0), "");
    EXPECT_EQ(log.messages,
              (QStringList{"tpPrinter.CellText: Row out of bounds.", "tpPrinter.CellText: Row out of bounds."}));
}

TEST(tpPrinterCells, CheckRowThenColumnForEveryOperation)
{
    tpPrinter p(5, 5, 5, 5);
    p.ColumnPercentages = QStringLiteral("25,60,15");
    p.AddRow();
    // Adding the row happens before the listener, so only the cell operations' own messages are
    // heard.
    DebugMessages log;
    QImage pic(4, 4, QImage::Format_RGB32);
    struct Op {
        const char* name;
        std::function<void(std::int64_t, std::int64_t)> call;
    };
    // CellText is listed twice, once as the setter and once as the getter; both report under the
    // same name.
    const Op ops[] = {
        {"CellText", [&](auto r, auto c) { p.CellText(r, c, QStringLiteral("t")); }},
        {"CellBackColor", [&](auto r, auto c) { p.CellBackColor(r, c, Qt::red); }},
        {"CellAlignment", [&](auto r, auto c) { p.CellAlignment(r, c, QStringLiteral("R")); }},
        {"CellVAlignment", [&](auto r, auto c) { p.CellVAlignment(r, c, QStringLiteral("B")); }},
        {"CellBox",
         [&](auto r, auto c) {
             p.CellBox(r, c, {true, false, true, false});
         }},
        {"CellBoxColor", [&](auto r, auto c) { p.CellBoxColor(r, c, Qt::blue); }},
        {"CellTextColor", [&](auto r, auto c) { p.CellTextColor(r, c, Qt::green); }},
        {"CellPicture", [&](auto r, auto c) { p.CellPicture(r, c, pic); }},
        {"CellFont", [&](auto r, auto c) { p.CellFont(r, c, tpPrinterCommon::CreateBaseFont()); }},
        {"CellLineStyle",
         [&](auto r, auto c) {
             p.CellLineStyle(r, c, {1, 2, 3, 4});
         }},
        {"CellJustify", [&](auto r, auto c) { p.CellJustify(r, c, true); }},
        {"CellText", [&](auto r, auto c) { (void)p.CellText(r, c); }},
    };
    for (const auto& op : ops) {
        const QString row = QStringLiteral("tpPrinter.%1: Row out of bounds.").arg(QLatin1String(op.name));
        const QString col = QStringLiteral("tpPrinter.%1: Column out of bounds.").arg(QLatin1String(op.name));
        log.messages.clear();
        // Rows -1 and 1 are both out of range for the one row, so each gives a row message before
        // the column is looked at.
        op.call(-1, 0);
        op.call(1, 0);
        // Columns -1 and 3 lie outside the three columns 0 to 2 and each gives a column message.
        op.call(0, -1);
        op.call(0, 3);
        EXPECT_EQ(log.messages, (QStringList{row, row, col, col}));
        log.messages.clear();
        // Column 2 is the last valid one and must pass silently, and this valid call is what the
        // checks after the loop read back.
        op.call(0, 2);
        EXPECT_TRUE(log.messages.isEmpty()) << op.name;
    }
    // The cell is copied after every operation has run once on it; CellAlignment shows up as
    // Orientation and CellVAlignment as VOrientation.
    const tpCell c = p.Row(0).Cell(2);
    EXPECT_EQ(p.CellText(0, 2), "t");
    EXPECT_EQ(c.BackColor, QColor(Qt::red));
    EXPECT_EQ(c.Orientation, "R");
    EXPECT_EQ(c.VOrientation, "B");
    EXPECT_EQ(c.Box, (tpBox{true, false, true, false}));
    EXPECT_EQ(c.BoxColor, QColor(Qt::blue));
    EXPECT_FALSE(c.iPic.isNull());
    EXPECT_EQ(c.BoxStyle, (tpBoxStyle{1, 2, 3, 4}));
    EXPECT_TRUE(c.Justify);
    // A neighbouring cell stays untouched by operations aimed at column 2.
    EXPECT_TRUE(p.Row(0).Cell(1).Txt.isEmpty());
}

TEST(tpPrinterRows, KeepTheirColumnsAndFontWhenSettingsChangeLater)
{
    tpPrinter p(5, 5, 5, 5);
    p.ColumnPercentages = QStringLiteral("25,60,15");
    p.AddRow();
    tpFont bold = tpPrinterCommon::CreateBaseFont();
    bold.Bold = true;
    p.SetFont(bold);
    p.ColumnPercentages = QStringLiteral("50,50");
    p.AddRow();
    // ColumnCount gives the highest column index, one less than the number of columns: row 0 has
    // three widths and reports 2, row 1 has two and reports 1.
    EXPECT_EQ(p.Row(0).ColumnCount(), 2);
    EXPECT_EQ(p.Row(1).ColumnCount(), 1);
    // Each row keeps the font and the percentages that were current when AddRow ran; the later
    // SetFont and percentages reach only row 1.
    EXPECT_FALSE(p.Row(0).Cell(0).Font.Bold);
    EXPECT_TRUE(p.Row(1).Cell(1).Font.Bold);
    EXPECT_EQ(p.Row(0).TotalWidth(), 500) << "provisional width";
    // The new width is split by the percentages each row kept; the results need not add up to 764
    // exactly, since they sum to 766 and 765.
    p.ResetWidth(764);
    EXPECT_EQ(p.Row(0).ColumnWidth(), (std::vector<std::int64_t>{191, 459, 116}));
    EXPECT_EQ(p.Row(1).ColumnWidth(), (std::vector<std::int64_t>{382, 383}));
}

TEST(tpPrinterGroups, AssignTableHeaderAndPageRowsByState)
{
    struct Step {
        std::function<void(tpPrinter&)> call;
    };
    tpPrinter p(5, 5, 5, 5);
    p.ColumnPercentages = QStringLiteral("100");
    p.AddTableHeader();
    p.AddRow(); // 0: header row of group 0
    p.AddHeaderRow(); // 1: page header while collecting
    p.StopTableHeader();
    p.AddRow(); // 2: body of group 0
    p.AddRow(); // 3
    p.EndTableHeader();
    p.AddRow(); // 4: plain
    p.AddFooterRow(); // 5
    p.AddFooterRow(); // 6
    p.AddTableHeader();
    p.AddRow(); // 7: header of group 1
    p.EndTableHeader(); // without StopTableHeader: still collecting header rows
    p.AddRow(); // 8
    EXPECT_EQ(p.LastIndex, 8);

    // TabHeader holds the table-header group's index for rows added inside a group and -1
    // otherwise; row 1 is a page header row and gets -1 even inside group 0.
    const std::int64_t tab[] = {0, -1, 0, 0, -1, -1, -1, 1, 1};
    const bool hf[] = {false, true, false, false, false, true, true, false, false};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(p.Row(i).TabHeader, tab[i]) << i;
        EXPECT_EQ(p.Row(i).HeaderFooter, hf[i]) << i;
    }
    ASSERT_EQ(p.TableHeaderGroups().size(), 2u);
    // RepLines lists the rows repeated on each page: group 0 repeats only row 0, because
    // StopTableHeader ended its collection before the body rows 2 and 3.
    EXPECT_EQ(p.TableHeaderGroups()[0].RepLines, (std::vector<std::int64_t>{0}));
    // Group 1 had no StopTableHeader, so row 8, added after EndTableHeader, joins its repeated
    // rows as well.
    EXPECT_EQ(p.TableHeaderGroups()[1].RepLines, (std::vector<std::int64_t>{7, 8}));
    ASSERT_NE(p.HeaderGroup(), nullptr);
    // The page header row goes to the header group even though it was added while a table heading
    // was being collected.
    EXPECT_EQ(p.HeaderGroup()->RepLines, (std::vector<std::int64_t>{1}));
    ASSERT_NE(p.FooterGroup(), nullptr);
    EXPECT_EQ(p.FooterGroup()->RepLines, (std::vector<std::int64_t>{5, 6}));
}

// A heading with three columns gets writes to columns 0 to 6; those past column 2 are reported and
// ignored while the valid ones take effect.
TEST(tpPrinterGroups, ReportsFillingSevenColumnsOfAThreeColumnHeadingAreIgnored)
{
    tpPrinter p(5, 5, 5, 5);
    p.ColumnPercentages = QStringLiteral("25,60,15");
    p.AddTableHeader();
    p.AddRow();
    DebugMessages log;
    for (int c = 0; c <= 6; ++c) {
        p.CellText(p.LastIndex, c, QStringLiteral("h%1").arg(c));
        p.CellAlignment(p.LastIndex, c, QStringLiteral("C"));
    }
    // Columns 3 to 6 are four bad columns, each rejected by two calls, so 8 messages.
    EXPECT_EQ(log.messages.size(), 8);
    EXPECT_EQ(p.CellText(0, 2), "h2");
}
