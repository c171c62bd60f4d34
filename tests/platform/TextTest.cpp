/*
 * Checks the platform text helpers. Val and ValInt read leading numbers, and Str writes numbers
 * back in a form Val reads exactly. GroupThousands inserts commas, and Excerpt and QuotedExcerpt
 * cut long text. Also covered are Base64 with line wrapping, the NoCase family, and Windows-1252
 * decoding. The NoCase functions are held to Qt's own case-insensitive compare and startsWith over
 * a table of hard Unicode cases.
 */
#include "platform/Text.h"

#include <QList>
#include <charconv>
#include <cstring>

#include <gtest/gtest.h>

using namespace platform;

TEST(Val, ReadsTheLeadingNumberOnly)
{
    // Val reads only a plain leading decimal. "1e5" gives 1 because exponents are not read, "0x1F"
    // stops after the 0, and "1,234" stops at the comma. "inf" and "nan" give 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12},    {"03", 3},  {"-1234.5", -1234.5}, {" 7", 7},    {"+4", 4},  {".5", 0.5},
        {"12abc", 12}, {"1e5", 1}, {"1.2.3", 1.2},       {"", 0},      {"abc", 0}, {"-", 0},
        {"0x1F", 0},   {"inf", 0}, {"nan", 0},           {"1,234", 1}, {"1.", 1},  {"-0", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
    // Short numbers and long ones read alike: the nearest double, as a full parse gives it.
    for (const char* text : {"0.1", "1234.56", "-99999999.99", "9007199254740993", "123456789012345678901234",
                             "0.30000000000000004", "1.00000000000000000000000001", "4503599627370497.5"}) {
        // from_chars in fixed format yields the correctly rounded double. Val must equal it
        // exactly, since EXPECT_EQ is used rather than a tolerance. That matters for texts with
        // more digits than a double holds.
        double expected = 0;
        std::from_chars(text, text + std::strlen(text), expected, std::chars_format::fixed);
        EXPECT_EQ(Val(QString::fromUtf8(text)), expected) << text;
    }
}

TEST(Str, WritesShortestRoundTripWithoutExponent)
{
    // Str writes the fewest digits that read back to the same double, never in exponent form. So
    // 1e12 is thirteen plain digits, and -0.0 is written as "0".
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {12.5, "12.5"},
        {-1234.56, "-1234.56"},
        {0.1, "0.1"},
        {1e12, "1000000000000"},
        {99999999.99, "99999999.99"},
        {0.01, "0.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.value), QString::fromUtf8(c.text)) << c.text;
    // The round trip needs plain digits, because Val stops at an "e". Even 1e-7 and 2.5e15 must
    // come back from Str as positional decimals.
    for (double v : {0.1, 1.0 / 3, -987654.321, 123456789.01, 1e-7, 2.5e15})
        EXPECT_EQ(Val(Str(v)), v) << Str(v).toStdString();
    // The int64 overload writes the integer's digits with its sign.
    EXPECT_EQ(Str(std::int64_t(-42)), "-42");
}

TEST(GroupThousands, GroupsTheWholeDigitsByThrees)
{
    // Only the digits before the point are grouped, and a leading minus stays outside the groups.
    // "-1234.56" becomes "-1,234.56", while "-123.45" has just three whole digits and gets no
    // comma. The thirty-one-digit case shows there is no length limit.
    const struct {
        const char* plain;
        const char* grouped;
    } cases[] = {
        {"0.00", "0.00"},
        {"12.50", "12.50"},
        {"123.00", "123.00"},
        {"1234.56", "1,234.56"},
        {"-1234.56", "-1,234.56"},
        {"-123.45", "-123.45"},
        {"12345", "12,345"},
        {"123456.7", "123,456.7"},
        {"1234567.89", "1,234,567.89"},
        {"-100000000.00", "-100,000,000.00"},
        {"", ""},
        {"-", "-"},
        {"2000000000000000039769249677312.00", "2,000,000,000,000,000,039,769,249,677,312.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupThousands(c.plain), QString::fromLatin1(c.grouped)) << c.plain;
}

TEST(ValInt, CutsTowardZero)
{
    // ValInt cuts toward zero, so -2.9 gives -2 rather than -3, and text with no number gives 0.
    EXPECT_EQ(ValInt("3.0"), 3);
    EXPECT_EQ(ValInt("-2.9"), -2);
    EXPECT_EQ(ValInt("x"), 0);
}

TEST(Excerpt, CutsLongTextAfterSixtyCharactersNeverInsideOne)
{
    // Sixty characters pass unchanged, and the sixty-first starts a cut: sixty characters followed
    // by the ellipsis U+2026. The second argument sets a different limit, as 3 does below.
    EXPECT_EQ(Excerpt(QString(60, 'a')), QString(60, 'a'));
    EXPECT_EQ(Excerpt(QString(61, 'a')), QString(60, 'a') + QChar(0x2026));
    EXPECT_EQ(Excerpt(u"abcdef", 3), QStringLiteral("abc") + QChar(0x2026));
    // A character outside the BMP whose first half would be the 60th unit goes whole.
    const QString wide = QString(59, 'a') + QString::fromUcs4(U"\U0001F600") + "b";
    // With 59 'a's, the emoji's surrogate pair takes units 60 and 61. Keeping 60 units would split
    // it, so the cut falls back to 59 units plus the ellipsis.
    EXPECT_EQ(Excerpt(wide), QString(59, 'a') + QChar(0x2026));
    EXPECT_EQ(QuotedExcerpt(u"13/45/2024"), "\"13/45/2024\"");
    EXPECT_EQ(QuotedExcerpt(u""), "\"\"");
    // QuotedExcerpt cuts first and then adds the quotes, so seventy characters become a quote,
    // sixty characters, the ellipsis and a quote.
    EXPECT_EQ(QuotedExcerpt(QString(70, 'x')), "\"" + QString(60, 'x') + QChar(0x2026) + "\"");
}

TEST(Base64, WrapsAt76AndDecodesAcrossLineBreaks)
{
    const QByteArray data(100, 'a');
    // 100 bytes make 34 groups of four, 136 characters in all: a 76-character line and a
    // 60-character line.
    const QByteArray enc = EncodeBase64(data);
    const auto lines = enc.split('\n');
    ASSERT_EQ(lines.size(), 2);
    // Lines end in CRLF. Splitting on '\n' leaves the '\r' on the first line, which makes it 77
    // long.
    EXPECT_EQ(lines[0], lines[0].left(76) + "\r");
    EXPECT_EQ(lines[0].size(), 77);
    // No line break follows the last line.
    EXPECT_FALSE(enc.endsWith('\n'));
    EXPECT_EQ(DecodeBase64(enc), data);
    // 57 bytes are 19 groups of three, exactly 76 characters, so no break is added.
    EXPECT_EQ(EncodeBase64(QByteArray(57, 'x')).size(), 76); // exactly one full line, no break
    EXPECT_EQ(EncodeBase64(""), "");
}

TEST(NoCase, ComparesWithoutLetterCase)
{
    EXPECT_TRUE(EqualsNoCase("Salary", "SALARY"));
    // FindNoCase returns the match's start position, 0 here, and ignores the "\r" after it.
    EXPECT_EQ(FindNoCase("[eula]\r", "[EULA]"), 0);
    EXPECT_TRUE(StartsWithNoCase("Groceries", "gro"));
    // The result is exactly -1. Ignoring case, "apple" sorts before "Banana", even though a
    // case-sensitive compare would put uppercase 'B' first.
    EXPECT_EQ(CompareNoCase("apple", "Banana"), -1);
}

TEST(NoCase, FoldsAsQtComparesIgnoringCase)
{
    // Case twins, folds that change length in full folding (ß, ẞ), dotted and dotless i,
    // final sigma, a pair outside the basic plane (Deseret), lone and reversed surrogates,
    // letters beyond the surrogates, and null against empty.
    const QString texts[] = {QString(),
                             QStringLiteral(""),
                             QStringLiteral("a"),
                             QStringLiteral("A"),
                             QStringLiteral("ab"),
                             QStringLiteral("Ab\u00e9"),
                             QStringLiteral("AB\u00c9"),
                             QString::fromUtf8("Stra\xc3\x9f"
                                               "e"),
                             QString::fromUtf8("STRASSE"),
                             QString::fromUtf8("stra\xe1\xba\x9e"
                                               "e"),
                             QString::fromUtf8("\xc4\xb0stanbul"),
                             QStringLiteral("istanbul"),
                             QString::fromUtf8("\xc4\xb1stanbul"),
                             QString::fromUtf8("\xce\xa3\xce\xaf"),
                             QString::fromUtf8("\xcf\x83\xce\xaf"),
                             QString::fromUtf8("\xcf\x82"),
                             QString::fromUtf8("\xf0\x90\x90\x80"
                                               "dam"),
                             QString::fromUtf8("\xf0\x90\x90\xa8"
                                               "dam"),
                             QString::fromUtf8("\xf0\x90\x90\xa8"),
                             QString(QChar(0xD801)) + QChar(0xFF21),
                             QString(QChar(0xD801)) + QChar(0xFF41),
                             QString(QChar(0xD801)),
                             QString(QChar(0xDC00)) + QChar(0xD801),
                             QString(QChar(0xFFFF)),
                             QString::fromUtf8("\xef\xbc\xa1")};
    // Qt defines only the sign of compare's result, so both sides are reduced to -1, 0 or 1.
    const auto sign = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
    // Every ordered pair is tried, each text against itself included, so both argument orders and
    // null against empty are covered.
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        for (std::size_t j = 0; j < std::size(texts); ++j) {
            const QString& a = texts[i];
            const QString& b = texts[j];
            const int qt = sign(a.compare(b, Qt::CaseInsensitive));
            EXPECT_EQ(CompareNoCase(a, b), qt) << i << " " << j;
            EXPECT_EQ(EqualsNoCase(a, b), qt == 0) << i << " " << j;
            // Hashes need to agree only for texts that compare equal, since unequal texts may
            // share a hash.
            if (qt == 0) {
                EXPECT_EQ(HashNoCase(a), HashNoCase(b)) << i << " " << j;
            }
            EXPECT_EQ(StartsWithNoCase(a, b), a.startsWith(b, Qt::CaseInsensitive)) << i << " " << j;
        }
    }
}

TEST(Windows1252, DecodesLatin1AndTheExtraCharacters)
{
    // Byte 0xE9 gives é as in Latin-1, and 0x80 gives the euro sign, one of Windows-1252's extra
    // characters.
    EXPECT_EQ(DecodeWindows1252(QByteArray("caf\xe9 \x80", 6)), QString::fromUtf8("café €"));
}
