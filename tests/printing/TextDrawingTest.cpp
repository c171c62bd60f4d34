// Fonts, aligned text and justified text. The recording context measures 6 pixels a
// character, line height 14 and ascent 11 at 12 points.
#include "PrintTestSupport.h"

#include <gtest/gtest.h>

TEST(CreateBaseFont, IsSystemTwelvePlainBlack)
{
    // The base font is "System" at 12 points, plain, in black; the printer test above expects a
    // new printer to start with it.
    const tpFont f = tpPrinterCommon::CreateBaseFont();
    EXPECT_EQ(f.TextFont(), "System");
    EXPECT_EQ(f.TextSize, 12);
    EXPECT_FALSE(f.Bold);
    EXPECT_FALSE(f.Italic);
    EXPECT_FALSE(f.Underline);
    EXPECT_EQ(f.TextColor, QColor(0, 0, 0));
}

TEST(tpFontName, KeepsShortNamesAndCutsLongOnesToWholeCharacters)
{
    tpFont f;
    EXPECT_EQ(f.TextFont(), "");
    f.TextFont(QStringLiteral("Arial"));
    EXPECT_EQ(f.TextFont(), "Arial");
    // The 101-byte name loses the whole é instead of splitting its two UTF-8 bytes, leaving the 99
    // a's.
    f.TextFont(QString(99, QLatin1Char('a')) + QStringLiteral("é")); // 101 bytes
    EXPECT_EQ(f.TextFont(), QString(99, QLatin1Char('a')));
}

TEST(ApplyFont, SetsEveryFieldOnTheContext)
{
    RecordedPage page(100, 20);
    tpFont f;
    f.TextFont(QStringLiteral("Arial"));
    f.TextSize = 9;
    f.Bold = f.Italic = f.Underline = true;
    f.TextColor = QColor(255, 0, 0);
    // ApplyFont copies each field of the font onto the context: family, size, the three styles and
    // the text colour as the fore colour.
    tpPrinterCommon::ApplyFont(page.g, f);
    const auto& s = page.g.State();
    EXPECT_EQ(s.textFont, "Arial");
    EXPECT_EQ(s.textSize, 9.0);
    EXPECT_TRUE(s.bold && s.italic && s.underline);
    EXPECT_EQ(s.foreColor, QColor(255, 0, 0));
}

struct WriteCase {
    const char* h;
    const char* v;
    double x, y;
};

TEST(Write, PlacesTextByAlignmentCodes)
{
    // "abcde" is 30 wide in an area 100 by 16.
    const WriteCase cases[] = {
        {"C", "C", 35, 12}, {"L", "C", 0, 12}, {"R", "C", 66, 12},    {"r", "c", 66, 12}, {"l", "T", 0, 16},
        {"C", "B", 35, 11}, {"", "", 0, 0},    {"X", "Middle", 0, 0}, {"RR", "CC", 0, 0},
    };
    for (const auto& c : cases) {
        RecordedPage page(100, 16);
        tpPrinterCommon::Write(page.g, QStringLiteral("abcde"), QString::fromLatin1(c.h), QString::fromLatin1(c.v));
        const auto texts = page.rec->OfKind(RecordedOp::Text);
        ASSERT_EQ(texts.size(), 1u) << c.h << c.v;
        EXPECT_EQ(texts[0].pos, QPointF(c.x, c.y)) << c.h << "," << c.v;
        // The width limit passed on is the whole area width, whatever the alignment.
        EXPECT_EQ(texts[0].widthLimit, 100.0);
    }
}

TEST(Write, ShortensTextWiderThanTheAreaWithAnEllipsis)
{
    RecordedPage page(60, 16);
    // Only 60 / 6 = 10 characters fit, so the text keeps nine letters and ends in one ellipsis
    // character.
    tpPrinterCommon::Write(page.g, QStringLiteral("abcdefghijklmnop"), "L", "C");
    const auto texts = page.rec->OfKind(RecordedOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("abcdefghi") + QChar(0x2026)); // 10 chars, 60 wide
}

// Left ends and texts of the words JustifyText drew.
static std::vector<std::pair<double, QString>> Words(const Recording& rec)
{
    // The result keeps the recorded order, so the expected lists below also check that words are
    // drawn from left to right.
    std::vector<std::pair<double, QString>> out;
    for (const auto& op : rec.OfKind(RecordedOp::Text))
        out.emplace_back(op.pos.x(), op.text);
    return out;
}

TEST(JustifyText, SpreadsWordsAcrossTheFullWidth)
{
    struct Case {
        const char* text;
        int width;
        std::vector<std::pair<double, QString>> words;
    };
    // Every word but the last keeps one trailing space, and the last word ends at the right edge:
    // "bb" is 12 wide, so in 100 it starts at 88; a single word is right-aligned, "word" at 100 -
    // 24 = 76.
    const Case cases[] = {
        // Four words, 2 chars each: joined 11 chars = 66 wide; 30 spare gives 10 per gap.
        {"aa bb cc dd", 96, {{0, "aa "}, {28, "bb "}, {56, "cc "}, {84, "dd"}}},
        {"aa bb", 100, {{0, "aa "}, {88, "bb"}}},
        {"word", 100, {{76, "word"}}},
        // Runs of spaces count as one gap.
        {"aa   bb", 100, {{0, "aa "}, {88, "bb"}}},
        {"  aa bb  ", 100, {{0, "aa "}, {88, "bb"}}},
        // Wider than the area: gaps overlap, the last word still ends at the right edge.
        {"aaaa bbbb cccc", 60, {{0, "aaaa "}, {18, "bbbb "}, {36, "cccc"}}},
        {"", 100, {}},
        {"    ", 100, {}},
    };
    for (const auto& c : cases) {
        RecordedPage page(c.width, 16);
        tpPrinterCommon::JustifyText(page.g, QString::fromLatin1(c.text));
        EXPECT_EQ(Words(*page.rec), c.words) << c.text;
        const auto clears = page.rec->OfKind(RecordedOp::Clear);
        // The whole area is cleared exactly once before any word is drawn, even when there are no
        // words.
        ASSERT_EQ(clears.size(), 1u) << "the area is cleared first: " << c.text;
        EXPECT_EQ(clears[0].rect, QRectF(0, 0, c.width, 16));
        for (const auto& op : page.rec->OfKind(RecordedOp::Text))
            EXPECT_EQ(op.pos.y(), 12.0);
    }
}

TEST(DebugLog, IsSilentWithoutAListener)
{
    // With no listener this call is dropped and is not delivered to the listener installed
    // afterwards.
    tpPrinterCommon::DebugLog(QStringLiteral("nothing happens"));
    DebugMessages log;
    tpPrinterCommon::DebugLog(QStringLiteral("heard"));
    EXPECT_EQ(log.messages, QStringList{QStringLiteral("heard")});
}
