#include "import/CsvImport.h"

#include "AllTexts.h"
#include "EntryRow.h"

#include <gtest/gtest.h>

using importer::EntryTexts;

namespace {

const csv::Mapping kIdentity{0, 1, 2, 3, 4, 5, 6};

QStringList Lines(const csv::CsvText& text)
{
    QStringList lines;
    for (qsizetype i = 0; i < text.LineCount(); ++i)
        lines << text.Line(i).toString();
    return lines;
}

std::vector<EntryTexts> AllRows(const importer::RowSource& rows)
{
    std::vector<EntryTexts> all;
    for (std::size_t i = 0; i < rows.count; ++i)
        all.push_back(rows.row(i));
    return all;
}

std::vector<EntryTexts> ImportRows(const QString& text, const csv::Mapping& mapping, bool includesHeaderRow)
{
    const csv::CsvText lines(text);
    return AllRows(csv::ImportRows(lines, mapping, includesHeaderRow));
}

} // namespace

TEST(CsvImport, CutsLinesAtEveryLineEnd)
{
    const struct {
        const char* text;
        QStringList lines;
        char separator;
    } cases[] = {
        {"a,b\nc,d\n", {"a,b", "c,d", ""}, ','},
        {"a,b\rc,d\r", {"a,b", "c,d", ""}, ','},
        {"a,b\r\nc,d\r\n", {"a,b", "c,d", ""}, ','},
        {"a\tb\t\"c\td\"", {"a\tb\t\"c\td\""}, '\t'},
        {"a,b\nc\td", {"a,b", "c\td"}, ','}, // line 0 decides
        {"a\n\nb\n\n\nc", {"a", "b", "", "c"}, ','}, // runs of line ends are halved
        {"\n  \r\nDate\tPayee\n1/2/24\tX", {"Date\tPayee", "1/2/24\tX"}, '\t'}, // leading blank lines go
        {"", {""}, ','},
    };
    for (const auto& c : cases) {
        const csv::CsvText text(QString::fromUtf8(c.text));
        EXPECT_EQ(Lines(text), c.lines) << c.text;
        EXPECT_EQ(text.Separator(), QChar(c.separator)) << c.text;
    }
    EXPECT_EQ(Lines(csv::CsvText()), QStringList{""});
}

TEST(CsvImport, CutsTheFileAsTheImportersCutText)
{
    // Every text of up to five characters from "a", blank, CR and LF, against the text rule:
    // line ends made one CR each, the text cut at CR, leading blank lines dropped.
    for (const QString& text : AllTexts(QStringLiteral("a \r\n"), 5)) {
        QStringList expected = importer::NormaliseLineEnds(text).split(u'\r');
        while (expected.size() > 1 && expected.front().trimmed().isEmpty())
            expected.removeFirst();
        ASSERT_EQ(Lines(csv::CsvText(text)), expected) << text.toUtf8().toHex().constData();
    }
}

TEST(CsvImport, ReadsTheFileInItsOwnEncoding)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"Date,Payee\r\n1/2/24,Caf\xc3\xa9 \xe2\x82\xac\r\n", {"Date,Payee", u"1/2/24,Café €"_qs, ""}},
        {"\xef\xbb\xbf"
         "Date,Payee\n1/2/24,Na\xc3\xafve",
         {"Date,Payee", u"1/2/24,Naïve"_qs}}, // mark left out
        {"Date,Payee\n1/2/24,Caf\xe9 \x80\n1/3/24,\x93quoted\x94", // Windows-1252
         {"Date,Payee", u"1/2/24,Café €"_qs, u"1/3/24,“quoted”"_qs}},
        {"\n\xa0\n\xc9tat\tMontant\n", {u"État\tMontant"_qs, ""}}, // a leading no-break space is blank
    };
    for (const auto& c : cases) {
        const csv::CsvText text{importer::ImportedBytes(c.bytes)};
        EXPECT_EQ(Lines(text), c.lines) << c.bytes.toHex().constData();
    }
    // The wizard's first page and its blank file check read the same text.
    const importer::ImportedBytes w1252(QByteArray("Caf\xe9,\x80\n"));
    EXPECT_EQ(importer::TextStart(w1252, 3), u"Caf"_qs);
    EXPECT_EQ(importer::TextStart(w1252, 100), u"Café,€\n"_qs);
    EXPECT_EQ(importer::TextStart(importer::ImportedBytes(QByteArray("\xc3\xa9\xc3\xa9")), 1), u"é"_qs);
    EXPECT_FALSE(importer::IsBlank(w1252));
    EXPECT_TRUE(importer::IsBlank(importer::ImportedBytes(QByteArray(" \r\n\t\xa0")))); // Windows-1252 no-break space
    EXPECT_TRUE(importer::IsBlank(importer::ImportedBytes(QByteArray("\xef\xbb\xbf \n"))));
    EXPECT_FALSE(importer::IsBlank(importer::ImportedBytes(QByteArray(200'000, ' ') + "x")));
}

TEST(CsvImport, QuotesProtectTheirCommasAndVanishButForDoubledOnes)
{
    const struct {
        const char* line;
        const char* handled;
        const char* restored;
    } cases[] = {
        {"a,b", "a,b", "a,b"},
        {"1/2/24,\"Smith, John\",5", "1/2/24,Smith***comma*** John,5", "1/2/24,Smith, John,5"},
        {"\"say \"\"hi, there\"\"\",x", "say \"hi***comma*** there\",x", "say \"hi, there\",x"},
        {"\"The \"\"Best\"\" Books\",5", "The \"Best\" Books,5", "The \"Best\" Books,5"},
        {"\"\"\"\",b", "\",b", "\",b"}, // a field that is one quote
        {"a,\"open, to, the end", "a,open***comma*** to***comma*** the end", "a,open, to, the end"},
        {"\"\",b", ",b", ",b"},
        {"x***comma***y", "x***comma***y", "x,y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csv::HandleQuotes(QString::fromUtf8(c.line)), QString::fromUtf8(c.handled)) << c.line;
        EXPECT_EQ(csv::HandleComma(csv::HandleQuotes(QString::fromUtf8(c.line))), QString::fromUtf8(c.restored));
    }
}

TEST(CsvImport, ChoicesComeFromLineZeroAndPresetsMapFieldKToTargetK)
{
    const csv::CsvText lines(" Date , \"Payee, full\" ,Amount\n1/2/24,A,5\n");
    EXPECT_EQ(csv::ColumnChoices(lines), (QStringList{"Date", "Payee, full", "Amount"}));
    EXPECT_EQ(csv::PresetMapping(3), (csv::Mapping{0, 1, 2, -1, -1, -1, -1}));
    EXPECT_EQ(csv::PresetMapping(9), kIdentity);
    EXPECT_FALSE(csv::IsComplete(csv::PresetMapping(6)));
    EXPECT_TRUE(csv::IsComplete(csv::PresetMapping(7)));

    // "Import" takes every pop-up set, the date from a field and one amount from a field.
    constexpr int none = csv::kNoField;
    const struct {
        csv::Mapping mapping;
        bool canImport;
    } cases[] = {
        {kIdentity, true},
        {{0, none, 1, none, none, none, 2}, true},
        {{0, none, 1, none, none, 2, none}, true},
        {{0, none, 1, none, none, none, none}, false},
        {{0, none, 1, none, none, -1, 2}, false},
        {{-1, none, 1, none, none, 2, 2}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csv::CanImport(c.mapping), c.canImport);
    EXPECT_EQ(std::string(csv::kTargetCaptions[csv::Check].label), "Check #");
    EXPECT_EQ(std::string(csv::kTargetCaptions[csv::Check].heading), "Check");
}

TEST(CsvImport, ImportRowsGiveTheEntryRowTexts)
{
    const QString lines("Date,Num,Payee,Cat,Memo,Out,In\r\n"
                        " 1/2/24 ,101, Smith  ,Food,\"a, b\",$1,234.50,\r\n"
                        "\r\n"
                        ",,,,,,\r\n" // a spreadsheet's empty row
                        " , \"\" ,\t\r\n" // empty fields, quoted or not
                        "\u00a0,\u00a0\r\n" // no-break spaces are blanks too
                        "1/3/24,,\"Acme \"\"Co\"\"\",,,,$$20\r\n"
                        "1/4/24,102\r\n");
    const std::vector<EntryTexts> expected = {
        Row({"1/2/24", "101", " Smith  ", "Food", "a, b", "1", "234.50"}), // unquoted comma splits
        Row({"1/3/24", "", "Acme \"Co\"", "", "", "", "$20"}), // only the first "$" goes
        Row({"1/4/24", "102", "", "", "", "", ""}), // short line: empty fields
    };
    EXPECT_EQ(ImportRows(lines, kIdentity, true), expected);
    EXPECT_EQ(ImportRows(lines, kIdentity, false).front(), Row({"Date", "Num", "Payee", "Cat", "Memo", "Out", "In"}));

    // One field may fill several targets; an unmapped target reads as empty.
    const csv::Mapping mapping{0, csv::kNoField, 2, 2, 2, 6, 6};
    EXPECT_EQ(ImportRows(lines, mapping, true)[1],
              Row({"1/3/24", "", "Acme \"Co\"", "Acme \"Co\"", "Acme \"Co\"", "$20", "$20"}));

    // A separator in quotes is text.
    EXPECT_EQ(ImportRows("\",\"\n", kIdentity, false), std::vector<EntryTexts>{Row({","})});

    // A header line alone, with the box ticked, imports nothing.
    EXPECT_TRUE(ImportRows("Date,Payee\n", kIdentity, true).empty());
}

TEST(CsvImport, PreviewShowsAtMostLinesZeroToSixWithTheDollarKept)
{
    QString text;
    for (int i = 0; i < 10; ++i)
        text += QStringLiteral("1/%1/24,,P%1,,,$%1.00,\n").arg(i + 1);
    const csv::CsvText lines(text);

    EXPECT_FALSE(csv::PreviewRows(lines, csv::PresetMapping(6), false).has_value());
    const auto all = csv::PreviewRows(lines, kIdentity, false);
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 7u);
    EXPECT_EQ(all->back(), Row({"1/7/24", "", "P7", "", "", "$7.00", ""}));
    const auto afterHeader = csv::PreviewRows(lines, kIdentity, true);
    ASSERT_EQ(afterHeader->size(), 6u);
    EXPECT_EQ(afterHeader->front()[csv::Payee], "P2");
    EXPECT_EQ(csv::ImportRows(lines, kIdentity, false).row(0)[csv::Payment], "1.00");
}

TEST(CsvImport, TabFileIsCutAtTabsOnlyAndKeepsItsCommas)
{
    const QString text = "Date\tPayee\tMemo\tAmount\r\n"
                         "3/1/24\tAunt May\tbirthday, thanks!\t$1,250.00\r\n"
                         "3/2/24\t\"Smith, John\"\t\"a\tb\"\t-5\r\n";
    constexpr int none = csv::kNoField;
    const csv::Mapping mapping{0, none, 1, none, 2, none, 3};
    EXPECT_EQ(csv::ColumnChoices(csv::CsvText(text)), (QStringList{"Date", "Payee", "Memo", "Amount"}));
    EXPECT_EQ(ImportRows(text, mapping, true),
              (std::vector<EntryTexts>{
                  Row({"3/1/24", "", "Aunt May", "", "birthday, thanks!", "", "1,250.00"}),
                  Row({"3/2/24", "", "Smith, John", "", "a,b", "", "-5"}), // a quoted tab reads as a comma
              }));
}
