#include "import/CsvImport.h"
#include "import/RowCheck.h"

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

// ---- Lines that do not fit line 0

namespace {

std::optional<csv::Misfit> MisfitOf(const char* text,
                                    const csv::Mapping& mapping = {0, csv::kNoField, 1, csv::kNoField, csv::kNoField,
                                                                   csv::kNoField, 2},
                                    bool includesHeaderRow = true)
{
    const csv::CsvText lines(QString::fromUtf8(text));
    return csv::FirstMisfit(lines, mapping, includesHeaderRow);
}

std::string Said(const std::optional<csv::Misfit>& misfit)
{
    return misfit ? csv::MisfitMessage(*misfit).toStdString() : std::string("fits");
}

} // namespace

TEST(CsvImport, ALineWithTextPastLineZeroOrWithoutAFieldThatIsReadDoesNotFit)
{
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        // An unquoted thousands comma makes one field more.
        {"Date,Description,Amount\r\n04/18/2024,OK,5.00\r\n04/19/2024,UNQUOTED THOUSANDS,1,234.56\r\n",
         "Line 3 has 4 fields where the first line has 3. Nothing was imported."},
        // A line without the field a target reads.
        {"Date,Description,Amount\n04/14/2024,SHORT LINE\n",
         "Line 2 has 2 fields where the first line has 3. Nothing was imported."},
        {"Date,Description,Amount\n04/14/2024\n",
         "Line 2 has 1 field where the first line has 3. Nothing was imported."},
        // Lines as an editor numbers them: the blank lines the reader drops before line 0,
        // and those a pair of line ends leaves out, count; CR LF is one line end, a lone CR one.
        {"\r\n  \r\nDate,Description,Amount\r\n\r\n04/18/2024,OK,5.00\r\n04/19/2024,X,1,234.56\r\n",
         "Line 6 has 4 fields where the first line has 3. Nothing was imported."},
        {"Date,Description,Amount\n\n04/18/2024,OK,5.00\n\n\n04/19/2024,X,1,234.56\n",
         "Line 6 has 4 fields where the first line has 3. Nothing was imported."},
        {"Date,Description,Amount\r\r04/18/2024,OK,5.00\r04/19/2024,X,1,234.56",
         "Line 4 has 4 fields where the first line has 3. Nothing was imported."},
        {"Date,Description,Amount\n\r04/18/2024,OK,5.00\n\r\n04/19/2024,X", // LF CR is two line ends
         "Line 5 has 2 fields where the first line has 3. Nothing was imported."},
        // Counted after the trailing empty fields, and with a quoted comma as text.
        {"Date,Description,Amount\n04/19/2024,X,1,234.56,,\n",
         "Line 2 has 4 fields where the first line has 3. Nothing was imported."},
        {"Date,Description,Amount\n04/19/2024,X,\"1,234.56\",\",\"\n",
         "Line 2 has 4 fields where the first line has 3. Nothing was imported."},
        {"Date,Description,Amount\n04/19/2024,X,5,,,,Z\n",
         "Line 2 has 7 fields where the first line has 3. Nothing was imported."},
        // The first line that does not fit is named.
        {"Date,Description,Amount\n04/14/2024,SHORT\n04/19/2024,X,1,234.56\n",
         "Line 2 has 2 fields where the first line has 3. Nothing was imported."},
        // A tab file is cut at tabs only.
        {"Date\tPayee\tAmount\n3/1/24\tA, B\t5\n3/2/24\tC\t5\tD\n",
         "Line 3 has 4 fields where the first line has 3. Nothing was imported."},
        // Lines that fit: trailing empty fields, blank or quoted ones, quoted commas, blank
        // lines and a spreadsheet's empty rows however many commas they hold.
        {"Date,Description,Amount\r\n"
         "04/18/2024,OK,5.00,\r\n"
         "04/18/2024,OK,5.00,,, ,\"\",\t\r\n"
         "04/18/2024,\"Smith, John\",\"1,234.56\"\r\n"
         "\r\n"
         ",,,,,,,,,,\r\n"
         " , \"\" ,,,,\r\n",
         "fits"},
        // A quote never closed protects the separators to the end of its line.
        {"Date,Description,Amount\n04/18/2024,\"open, 5.00\n",
         "Line 2 has 2 fields where the first line has 3. Nothing was imported."},
        {"Date\tPayee\tAmount\n3/1/24\tbirthday, thanks!\t5\t\t\n\t\t\t\t\n", "fits"},
        // Line 0 holds a trailing empty field that a line leaves out: read as empty, as before.
        {"Date,Description,Amount,\n04/18/2024,OK,5.00\n04/18/2024,OK,5.00,\n", "fits"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Said(MisfitOf(c.text)), c.said) << c.text;

    constexpr int none = csv::kNoField;
    // A mapping to line 0's trailing empty field: lines without it read it as empty.
    EXPECT_FALSE(MisfitOf("Date,Payee,Amount,\n1/2/24,X,5\n", {0, none, 1, 3, none, none, 2}));
    // The header line is not checked when the box is ticked; line 0 always fits itself.
    EXPECT_FALSE(MisfitOf("Date,Payee,Amount\n", {0, none, 1, none, none, none, 2}, false));
    const char* shortFirst = "1/2/24,X\n1/3/24,Y,5\n";
    EXPECT_EQ(Said(MisfitOf(shortFirst, {0, none, 1, none, none, none, 1}, false)),
              "Line 2 has 3 fields where the first line has 2. Nothing was imported.");
    EXPECT_EQ(Said(MisfitOf("Date,Payee\n1/2/24,X,,\n1/3/24,Y,5\n", {0, none, 1, none, none, none, 1}, true)),
              "Line 3 has 3 fields where the first line has 2. Nothing was imported.");
}

// Some exporters end a line after its last non-empty field: what it leaves out reads as
// empty, unless that is its date or every field an amount is read from.
TEST(CsvImport, ALineThatEndsEarlyFitsUnlessItLosesItsDateOrAmount)
{
    constexpr int none = csv::kNoField;
    const csv::Mapping memoLast{0, none, 1, none, 3, none, 2};
    const csv::Mapping debitCredit{0, none, 1, none, none, 2, 3};
    const csv::Mapping dateLast{3, none, 0, none, none, none, 1};
    const struct {
        const char* text;
        csv::Mapping mapping;
        const char* said;
    } cases[] = {
        {"Date,Payee,Amount,Memo\n04/18/2024,LONG,-3.00,lunch\n04/19/2024,SHORT,-3.00\n", memoLast, "fits"},
        {"Date,Description,Debit,Credit\n05/01/2024,COFFEE,4.50\n05/02/2024,PAY,,100.00\n", debitCredit, "fits"},
        {"Date,Description,Debit,Credit\n05/01/2024,COFFEE,4.50\n05/01/2024,COFFEE\n", debitCredit,
         "Line 3 has 2 fields where the first line has 4. Nothing was imported."},
        {"Date,Payee,Amount,Memo\n04/19/2024,SHORT\n", memoLast,
         "Line 2 has 2 fields where the first line has 4. Nothing was imported."},
        {"Payee,Amount,Memo,Date\nX,5,m,1/2/24\nY,6,m\n", dateLast,
         "Line 3 has 3 fields where the first line has 4. Nothing was imported."},
        // Text past line 0's last field still does not fit.
        {"Date,Payee,Amount,Memo\n04/19/2024,SHORT,-3.00,m,x\n", memoLast,
         "Line 2 has 5 fields where the first line has 4. Nothing was imported."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Said(MisfitOf(c.text, c.mapping)), c.said) << c.text;

    EXPECT_EQ(ImportRows("Date,Payee,Amount,Memo\n04/19/2024,SHORT,-3.00\n", memoLast, true),
              std::vector<EntryTexts>{Row({"04/19/2024", "", "SHORT", "", "", "", "-3.00"})});
    // Debit and credit are read by their size: the debit alone is a payment.
    EXPECT_EQ(ImportRows("Date,Description,Debit,Credit\n05/01/2024,COFFEE,-4.50\n", debitCredit, true),
              std::vector<EntryTexts>{Row({"05/01/2024", "", "COFFEE", "", "", "4.50", ""})});
}

TEST(CsvImport, AFieldIsCountedAsTheQuotesCutTheLine)
{
    // Every line of up to seven characters from "a", a separator, a quote and a blank,
    // after a first line of three fields with the third read, against the rule: the line
    // with its quotes handled, cut at the separator; trailing empty fields past the third
    // left out; a line of empty fields only holds no transaction.
    for (const QChar separator : {QChar(u','), QChar(u'\t')}) {
        const QString first = QStringList{"Date", "Payee", "Amount"}.join(separator);
        for (const QString& line : AllTexts(QString("a\" ") + separator, 7)) {
            const QString handled = csv::HandleQuotes(line, separator);
            QStringList fields = handled.split(separator);
            std::optional<qsizetype> misfit;
            if (!QString(handled).remove(separator).trimmed().isEmpty()) {
                while (fields.size() > 3 && fields.back().trimmed().isEmpty())
                    fields.removeLast();
                if (fields.size() != 3)
                    misfit = fields.size();
            }
            const std::optional<csv::Misfit> found =
                csv::FirstMisfit(csv::CsvText(first + "\r\n" + line), {0, -2, 1, -2, -2, -2, 2}, true);
            ASSERT_EQ(found.has_value(), misfit.has_value()) << line.toStdString();
            if (found) {
                ASSERT_EQ(found->fields, *misfit) << line.toStdString();
                ASSERT_EQ(found->line, 2);
                ASSERT_EQ(found->firstLineFields, 3);
            }
        }
    }
}

TEST(CsvImport, FileLinesCountEveryLineEndAsAnEditorDoes)
{
    // Every text of up to six characters from "a", ",", CR and LF: each line the reader
    // keeps that holds something is numbered as the text's lines cut at CR LF, CR or LF
    // number it. (An empty line the reader keeps may stand where an editor sees none, as
    // the LF of LF CR LF; it holds no transaction and is never named.)
    for (const QString& text : AllTexts(QStringLiteral("a,\r\n"), 6)) {
        QString editor = text;
        editor.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const QStringList editorLines = editor.split(u'\n');
        const csv::CsvText lines(text);
        qsizetype previous = 0;
        for (qsizetype i = 0; i < lines.LineCount(); ++i) {
            if (lines.Line(i).isEmpty())
                continue;
            const qsizetype n = lines.FileLine(i);
            ASSERT_GT(n, previous) << text.toUtf8().toHex().constData();
            ASSERT_LE(n, editorLines.size());
            ASSERT_EQ(lines.Line(i), editorLines[n - 1]) << text.toUtf8().toHex().constData() << " " << i;
            previous = n;
        }
    }
}

// ---- Debit and credit columns read by their size

TEST(CsvImport, WithPaymentAndDepositBothReadEachIsReadByItsSize)
{
    const QString text = "Date,Description,Debit,Credit,Balance\r\n"
                         "03/12/2024,CORNER MARKET,-45.20,,\"2,554.80\"\r\n"
                         "03/13/2024,PAYROLL,,\"2,000.00\",\"4,554.80\"\r\n"
                         "03/15/2024,RENT,\"-1,400.00\",,\r\n"
                         "03/16/2024,CARD PAYMENT,,-50.00,\r\n"
                         "03/17/2024,DOLLARS,$-5.00,-$6.00,\r\n"
                         "03/18/2024,PLUS, +7.00 ,+8,\r\n";
    constexpr int none = csv::kNoField;
    const csv::Mapping debitCredit{0, none, 1, none, none, 2, 3};
    EXPECT_TRUE(csv::ReadsAmountsBySize(debitCredit));
    const std::vector<EntryTexts> expected = {
        Row({"03/12/2024", "", "CORNER MARKET", "", "", "45.20", ""}),
        Row({"03/13/2024", "", "PAYROLL", "", "", "", "2,000.00"}),
        Row({"03/15/2024", "", "RENT", "", "", "1,400.00", ""}),
        Row({"03/16/2024", "", "CARD PAYMENT", "", "", "", "50.00"}),
        Row({"03/17/2024", "", "DOLLARS", "", "", "5.00", "6.00"}),
        Row({"03/18/2024", "", "PLUS", "", "", " 7.00 ", "8"}),
    };
    EXPECT_EQ(ImportRows(text, debitCredit, true), expected);
    // The preview shows them so, its "$" kept.
    const csv::CsvText lines(text);
    const auto preview = csv::PreviewRows(lines, debitCredit, true);
    ASSERT_TRUE(preview.has_value());
    ASSERT_EQ(preview->size(), 6u);
    EXPECT_EQ((*preview)[2][csv::Payment], "1,400.00");
    EXPECT_EQ((*preview)[3][csv::Deposit], "50.00");
    EXPECT_EQ((*preview)[4][csv::Payment], "$5.00");
    EXPECT_EQ((*preview)[4][csv::Deposit], "$6.00");

    // As the entry row reads them: the Debit a payment, the Credit a deposit, either sign.
    const importer::RowRecords read =
        importer::ReadRows(importer::RowsOf(expected), platform::Date::FromFields(2024, 3, 20));
    ASSERT_FALSE(read.refused);
    std::vector<double> amounts;
    for (const cRecordPtr& r : read.records)
        amounts.push_back(r->Amount);
    EXPECT_EQ(amounts, (std::vector<double>{-45.2, 2000, -1400, 50, -5, -7}));

    // A text the entry row does not take as an amount keeps its sign (only its first "$"
    // goes, as before), and is refused as written.
    const struct {
        const char* field;
        const char* cell;
    } refused[] = {{"--5", "--5"}, {"- 5", "- 5"}, {"5-", "5-"},     {"-abc", "-abc"},
                   {"-", "-"},     {"-$", "-"},    {"-(5)", "-(5)"}, {"+-5", "+-5"}};
    for (const auto& c : refused) {
        const std::vector<EntryTexts> rows =
            ImportRows(QStringLiteral("03/12/2024,X,%1,,\n").arg(QString::fromUtf8(c.field)), debitCredit, false);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][csv::Payment], QString::fromUtf8(c.cell)) << c.field;
        const std::optional<importer::RowRefusal> refusal =
            importer::FirstRefusedRow(rows, platform::Date::FromFields(2024, 3, 20));
        ASSERT_TRUE(refusal) << c.field;
        EXPECT_EQ(refusal->cell, csv::Payment);
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.cell));
    }

    // With one of them on "(none)" the other keeps its sign: a signed Amount column.
    for (const csv::Mapping& signedColumn :
         {csv::Mapping{0, none, 1, none, none, none, 2}, csv::Mapping{0, none, 1, none, none, 2, none}}) {
        EXPECT_FALSE(csv::ReadsAmountsBySize(signedColumn));
        const std::vector<EntryTexts> rows = ImportRows(text, signedColumn, true);
        const int target = signedColumn[csv::Payment] == 2 ? csv::Payment : csv::Deposit;
        EXPECT_EQ(rows[0][std::size_t(target)], "-45.20");
        EXPECT_EQ(rows[2][std::size_t(target)], "-1,400.00");
        EXPECT_EQ(csv::PreviewRows(lines, signedColumn, true)->at(2)[std::size_t(target)], "-1,400.00");
    }
}

// ---- The preview's cut

TEST(CsvImport, PreviewCutsAFieldOnItsTextWithItsCommasRestored)
{
    const QChar ellipsis(0x2026);
    const auto quoted = [](const QString& field) { return u'"' + field + u'"'; };
    const QString commas95(95, u',');
    const QString commas2000(2000, u',');
    const QString mixed = QString(",a").repeated(700); // 1,400 characters
    const QString big = QString("x,").repeated(1'000'000); // 2,000,000 characters
    const QString text = "Date,Payee,Memo\n1/2/24," + quoted(commas95) + "," + quoted(commas2000) + "\n1/3/24,"
        + quoted(mixed) + "," + quoted(big) + "\n1/4/24,\"" + QString(999, u'y') + "\",\"" + QString(1000, u'y')
        + ",\"\n";
    const csv::CsvText lines(text);
    constexpr int none = csv::kNoField;
    const auto preview = csv::PreviewRows(lines, {0, none, 1, none, 2, none, none}, true);
    ASSERT_TRUE(preview.has_value());
    ASSERT_EQ(preview->size(), 3u);
    EXPECT_EQ((*preview)[0][csv::Payee], commas95); // whole: 95 characters
    EXPECT_EQ((*preview)[0][csv::Memo], QString(1000, u',') + ellipsis);
    EXPECT_EQ((*preview)[1][csv::Payee], mixed.left(1000) + ellipsis);
    EXPECT_EQ((*preview)[1][csv::Memo], big.left(1000) + ellipsis);
    EXPECT_EQ((*preview)[2][csv::Payee], QString(999, u'y'));
    EXPECT_EQ((*preview)[2][csv::Memo], QString(1000, u'y') + ellipsis); // 1,001 characters: cut

    // Fields of 1,000 commas and more, some with a stand-in split where the stand-in text is
    // first cut: 1,000 characters of the field, then "…" when it holds more.
    for (const QString& field : {QString(1000, u','), QString(1001, u','), "abc" + QString(1100, u','),
                                 "ab" + QString(1100, u','), QString(1100, u',') + "abc", "x" + QString(999, u',')}) {
        const auto rows = csv::PreviewRows(csv::CsvText("1/2/24," + quoted(field) + "\n"),
                                           {0, none, 1, none, none, none, none}, false);
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->front()[csv::Payee], field.size() <= 1000 ? field : field.left(1000) + ellipsis)
            << field.size();
    }

    // The pop-ups' items are cut the same way, at 60 characters.
    const QStringList choices = csv::ColumnChoices(csv::CsvText(quoted(commas95) + ",\"a,b\"\n"));
    EXPECT_EQ(choices, (QStringList{QString(60, u',') + ellipsis, "a,b"}));
}
