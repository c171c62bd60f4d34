// Table cell: wrapping, height, drawing positions, frames and dash patterns. The
// recording context measures 6 pixels a character, line height 14, ascent 11.
#include "PrintTestSupport.h"
#include "printing/tpCell.h"
#include "printing/tpCellStyle.h"

#include <gtest/gtest.h>

namespace {
// Runs Breakout on a page width pixels wide and returns the lines it left in TxtLines. In the
// cases below that width acts as the wrap limit. The 10-pixel page height plays no part, since
// three-line results keep every word.
QStringList Wrap(const QString& text, int width)
{
    RecordedPage page(width, 10);
    tpCell cell;
    cell.Txt = text;
    cell.Breakout(page.g);
    return cell.TxtLines;
}
} // namespace

TEST(tpCellBreakout, WrapsWordsAndParagraphs)
{
    struct Case {
        const char* text;
        int width;
        QStringList lines;
    };
    // At 6 pixels a character, "one" is 18 wide and "one two" is 42, so at width 30 every word
    // stands on a line of its own. Each expected list keeps every word, in order.
    const Case cases[] = {
        {"", 100, {}},
        {"one two three", 100, {"one two three"}},
        // "one two" is 42 wide and fits 50; "one two three" does not.
        {"one two three", 50, {"one two", "three"}},
        // Only single words fit: no word is lost.
        {"one two three", 30, {"one", "two", "three"}},
        // A line exactly as wide as the area (7 chars = 42) counts as too wide.
        {"one two", 42, {"one", "two"}},
        {"one two", 43, {"one two"}},
        // A word wider than the area stands alone; no empty line before it.
        {"enormousword a", 30, {"enormousword", "a"}},
        {"a enormousword b", 30, {"a", "enormousword", "b"}},
        // Paragraphs: a trailing break adds nothing, two leave one empty line.
        {"one\n", 100, {"one"}},
        {"one\n\n", 100, {"one", ""}},
        {"one\n\ntwo", 100, {"one", "", "two"}},
        {"one\r\ntwo\rthree", 100, {"one", "two", "three"}},
        // Runs of spaces stay inside a line.
        {"a   b", 100, {"a   b"}},
    };
    // The message names the text and the width, so a failing case can be found in the table.
    for (const auto& c : cases)
        EXPECT_EQ(Wrap(QString::fromLatin1(c.text), c.width), c.lines) << c.text << " @" << c.width;
}

// Height wraps at the column width less 8 and gives each line its line height plus 2, so one line
// is 14 + 2 = 16 and three lines are 48. An empty text still counts as one line, and MaxHeight
// works as a floor.
TEST(tpCellHeight, CountsLinesAtColumnWidthLessEight)
{
    struct Case {
        const char* text;
        int columnWidth;
        std::int64_t maxHeight;
        std::int64_t height;
    };
    const Case cases[] = {
        {"", 100, 0, 16}, // an empty cell is one line high
        {"one two three", 108, 0, 16}, // wraps at 100
        {"one two three", 58, 0, 32}, // wraps at 50: two lines
        {"one two three", 38, 0, 48}, // three lines
        {"one", 100, 40, 40}, // never less than MaxHeight
        {"one two three", 8, 0, 48}, // no room: one word a line
    };
    for (const auto& c : cases) {
        RecordedPage page(500, 500);
        tpCell cell;
        cell.Txt = QString::fromLatin1(c.text);
        cell.MaxHeight = c.maxHeight;
        EXPECT_EQ(cell.Height(c.columnWidth, page.g), c.height) << c.text << " @" << c.columnWidth;
        EXPECT_TRUE(page.rec->ops.empty()) << "measuring draws nothing";
    }
}

TEST(tpCellHeight, UsesTheCellFontSize)
{
    RecordedPage page(500, 500);
    tpCell cell;
    cell.Txt = QStringLiteral("x");
    cell.Font.TextSize = 20; // line height 22
    // The extra 2 a line holds for other sizes too: 22 + 2 = 24.
    EXPECT_EQ(cell.Height(100, page.g), 24);
}

TEST(tpCellPrint, PlacesLineBoxesByVerticalCode)
{
    // Two lines of line height 14 in a cell 40 high: boxes of 16.
    struct Case {
        const char* v;
        double firstBaseline; // box top + ascent + 1
    };
    // Two boxes of 16 in 40 pixels leave 8 spare. "C" and "c" put half of it (4) above, "B" puts
    // all 8 above, "T" leaves 2 at the top, and an unknown code such as "X" leaves none. The
    // baseline is that top plus ascent 11 plus 1.
    const Case cases[] = {{"C", 4 + 12}, {"c", 4 + 12}, {"B", 8 + 12}, {"T", 2 + 12}, {"X", 0 + 12}};
    for (const auto& c : cases) {
        RecordedPage page(200, 40);
        tpCell cell;
        cell.Txt = QStringLiteral("one\ntwo");
        cell.VOrientation = QString::fromLatin1(c.v);
        // Height is called before Print, as in every Print test here, so the text is wrapped
        // before it is drawn.
        cell.Height(200, page.g);
        cell.Print(page.g);
        const auto texts = page.rec->OfKind(RecordedOp::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].pos.y(), c.firstBaseline) << c.v;
        EXPECT_EQ(texts[1].pos.y(), c.firstBaseline + 16) << c.v;
        // The clip is the line's own box: 4 in from each side (200 - 8 = 192 wide) and 16 high
        // from the box top, which is the baseline less 12.
        EXPECT_EQ(texts[0].clip, QRect(4, int(c.firstBaseline) - 12, 192, 16)) << c.v;
    }
}

TEST(tpCellPrint, AlignsLinesInsideTheInsetBoxes)
{
    struct Case {
        const char* h;
        double x;
    };
    // Cell 200 wide: boxes 4..196 (192 wide); "abcde" is 30 wide.
    const Case cases[] = {{"L", 4}, {"C", 4 + 81}, {"R", 200 - 8 - 30}, {"?", 4}};
    for (const auto& c : cases) {
        RecordedPage page(200, 30);
        tpCell cell;
        cell.Txt = QStringLiteral("abcde");
        cell.Orientation = QString::fromLatin1(c.h);
        cell.Height(200, page.g);
        cell.Print(page.g);
        const auto texts = page.rec->OfKind(RecordedOp::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].pos.x(), c.x) << c.h;
    }
}

TEST(tpCellPrint, JustifiesEveryLineButTheLastOfLeftAlignedCells)
{
    struct Case {
        const char* h;
        bool justify;
        int justifiedLines; // counted by the clears JustifyText makes
    };
    // Only "L" or "l" with Justify set spreads lines. "one two three" wraps at 58 - 8 = 50 into
    // two lines, and the last line is never spread, so one clear is expected.
    const Case cases[] = {{"L", true, 1}, {"l", true, 1}, {"C", true, 0}, {"R", true, 0}, {"L", false, 0}};
    for (const auto& c : cases) {
        RecordedPage page(58, 60);
        tpCell cell;
        cell.Txt = QStringLiteral("one two three"); // wraps at 50: "one two" / "three"
        cell.Orientation = QString::fromLatin1(c.h);
        cell.Justify = c.justify;
        cell.Height(58, page.g);
        cell.Print(page.g);
        EXPECT_EQ(int(page.rec->OfKind(RecordedOp::Clear).size()), c.justifiedLines) << c.h;
    }
    // A justified line runs from 4 after the left edge to 4 before the right one.
    RecordedPage page(58, 60);
    tpCell cell;
    cell.Txt = QStringLiteral("one two three");
    cell.Justify = true;
    cell.Height(58, page.g);
    cell.Print(page.g);
    const auto texts = page.rec->OfKind(RecordedOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    // A justified line is drawn word by word: "one " at the left inset 4, and the last word "two"
    // (18 wide) ending at 58 - 4 = 54, so starting at 36. The last line, "three", is drawn whole
    // at 4.
    EXPECT_EQ(texts[0].text, "one ");
    EXPECT_EQ(texts[0].pos.x(), 4.0);
    EXPECT_EQ(texts[1].text, "two");
    EXPECT_EQ(texts[1].pos.x(), 54.0 - 18);
    EXPECT_EQ(texts[2].text, "three");
    EXPECT_EQ(texts[2].pos.x(), 4.0);
}

TEST(tpCellPrint, DrawsBackgroundThenFrameSidesOnTheEdgePixels)
{
    RecordedPage page(80, 30);
    tpCell cell;
    cell.Box = {true, true, true, true};
    cell.BackColor = QColor(255, 0, 0);
    cell.BoxColor = QColor(0, 0, 255);
    cell.Height(80, page.g);
    cell.Print(page.g);
    const auto fills = page.rec->OfKind(RecordedOp::Fill);
    ASSERT_EQ(fills.size(), 1u);
    // The background covers the whole 80 by 30 page area, not just the 16 pixels the empty cell
    // measures.
    EXPECT_EQ(fills[0].rect, QRectF(0, 0, 80, 30));
    EXPECT_EQ(fills[0].state.foreColor, QColor(255, 0, 0));
    const auto lines = page.rec->OfKind(RecordedOp::Line);
    ASSERT_EQ(lines.size(), 4u);
    // Sides are drawn top, bottom, left, right. Bottom and right sit on the last pixel row and
    // column (30 - 1 = 29, 80 - 1 = 79), while each line runs the full length of 80 or 30.
    EXPECT_EQ(lines[0].line, QLineF(0, 0, 80, 0));
    EXPECT_EQ(lines[1].line, QLineF(0, 29, 80, 29));
    EXPECT_EQ(lines[2].line, QLineF(0, 0, 0, 30));
    EXPECT_EQ(lines[3].line, QLineF(79, 0, 79, 30));
    for (const auto& l : lines)
        EXPECT_EQ(l.state.foreColor, QColor(0, 0, 255));
    EXPECT_TRUE(page.rec->OfKind(RecordedOp::Text).empty()) << "an empty cell draws no text";
}

TEST(tpCellPrint, DashesEachSideByItsStyleCode)
{
    struct Case {
        std::int64_t code;
        std::vector<double> pattern;
    };
    // Code 0 and codes outside -1..4 (here 5 and -7) draw solid. The others map to fixed on/off
    // patterns, with 4 adding a second short mark to the pattern of 3.
    const Case cases[] = {
        {0, {}}, {-1, {4, 4}}, {1, {1, 2}}, {2, {8, 4}}, {3, {6, 3, 1, 3}}, {4, {6, 3, 1, 3, 1, 3}}, {5, {}}, {-7, {}},
    };
    for (const auto& c : cases) {
        RecordedPage page(80, 30);
        tpCell cell;
        cell.Box = {true, true, false, false};
        // Only top and bottom are boxed, so two lines are drawn in that order. The code goes into
        // the first style slot only and must not carry over to the second line.
        cell.BoxStyle = {c.code, 0, 0, 0};
        cell.Height(80, page.g);
        cell.Print(page.g);
        const auto lines = page.rec->OfKind(RecordedOp::Line);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].state.lineDash, c.pattern) << c.code;
        EXPECT_TRUE(lines[1].state.lineDash.empty()) << "each side sets its own style";
    }
    // The second argument multiplies the gaps and long dashes (3 × 2 = 6, 6 × 2 = 12, 2 × 3 = 6).
    // The short marks are pinned as listed rather than by that product.
    EXPECT_EQ(tpCell::DashPattern(3, 2), (std::vector<double>{12, 6, 1, 6}));
    EXPECT_EQ(tpCell::DashPattern(1, 3), (std::vector<double>{2, 6}));
}

// A picture replaces the text, in an area inset 4 left and right and 2 top and bottom. Centring
// gives 4 + (92 - 20) / 2 = 40 and 2 + (46 - 10) / 2 = 20; right and bottom give 96 - 20 = 76 and
// 48 - 10 = 38. Unknown codes fall back to top-left.
TEST(tpCellPicture, DrawsInsteadOfTextAlignedInsideTheInsets)
{
    QImage pic(20, 10, QImage::Format_RGB32);
    pic.fill(Qt::green);
    struct Case {
        const char* h;
        const char* v;
        QPointF at;
    };
    // Cell 100 by 50: picture area (4, 2, 92, 46).
    const Case cases[] = {{"L", "T", {4, 2}}, {"C", "C", {4 + 36, 2 + 18}}, {"R", "B", {76, 38}}, {"x", "y", {4, 2}}};
    for (const auto& c : cases) {
        RecordedPage page(100, 50);
        tpCell cell;
        cell.Txt = QStringLiteral("hidden");
        cell.Picture(pic);
        cell.Orientation = QString::fromLatin1(c.h);
        cell.VOrientation = QString::fromLatin1(c.v);
        cell.MaxHeight = 99;
        // A picture cell measures 14 for this 10-pixel picture and ignores both its text and the
        // MaxHeight of 99.
        EXPECT_EQ(cell.Height(100, page.g), 14);
        cell.Print(page.g);
        const auto pics = page.rec->OfKind(RecordedOp::Picture);
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(pics[0].rect, QRectF(c.at, QSizeF(20, 10))) << c.h << c.v;
        EXPECT_EQ(pics[0].clip, QRect(4, 2, 92, 46));
        EXPECT_TRUE(page.rec->OfKind(RecordedOp::Text).empty());
    }
    tpCell cell;
    cell.Txt = QStringLiteral("back");
    cell.Picture(pic);
    // A null image set after a real one undoes it, so the order of these two calls matters.
    cell.Picture(QImage());
    RecordedPage page(100, 50);
    EXPECT_EQ(cell.Height(100, page.g), 16) << "a null picture makes it a text cell again";
}

// A table holds each look once, found by its hash: equal colours, however made, hash alike.
TEST(tpStyleHash, EqualColoursAndLooksHashAlike)
{
    // fromRgba64 with 0x9999 a channel is the 16-bit form of 0x99. All four colours compare equal,
    // as the ASSERT checks, though each is built a different way, so the hash must depend on the
    // value alone.
    const QColor made[] = {QColor(0x99, 0x99, 0x99), QColor::fromRgb(0x99, 0x99, 0x99),
                           QColor(QStringLiteral("#999999")), QColor::fromRgba64(0x9999, 0x9999, 0x9999)};
    for (const QColor& c : made) {
        ASSERT_EQ(c, made[0]);
        EXPECT_EQ(tpStyleHash::Of(c), tpStyleHash::Of(made[0])) << c.name().toStdString();
    }
    EXPECT_EQ(tpStyleHash::Of(QColor::fromHsv(120, 200, 90)), tpStyleHash::Of(QColor::fromHsv(120, 200, 90)));
    // Invalid colours hash alike. Alpha takes part: (1, 2, 3) and (1, 2, 3, 4) must differ.
    EXPECT_EQ(tpStyleHash::Of(QColor()), tpStyleHash::Of(QColor()));
    EXPECT_NE(tpStyleHash::Of(QColor(1, 2, 3)), tpStyleHash::Of(QColor(1, 2, 4)));
    EXPECT_NE(tpStyleHash::Of(QColor(1, 2, 3)), tpStyleHash::Of(QColor(1, 2, 3, 4)));

    // The two styles differ only in how BackColor was built, so they compare equal and must hash
    // alike.
    tpCellStyle a, b;
    a.BackColor = QColor(QStringLiteral("#ffeedd"));
    b.BackColor = QColor(0xFF, 0xEE, 0xDD);
    ASSERT_EQ(a, b);
    EXPECT_EQ(tpStyleHash::Of(a), tpStyleHash::Of(b));
}
