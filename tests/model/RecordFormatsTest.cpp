// The record's two text forms: the SQL value list and the rescue file's element.
#include "model/XmlData.h"
#include "model/cRecord.h"

#include <gtest/gtest.h>

namespace {

// Sets each field directly, so the date keeps its time of day, unlike SetDate, which gives a date
// the time of reading.
cRecord Make(std::optional<platform::Date> date, QString payee, double amount, std::int64_t check, QString category,
             QString memo, std::int64_t index)
{
    cRecord r;
    r.txDate = date;
    r.Payee = payee;
    r.Amount = amount;
    r.CheckNumber = check;
    r.Category = category;
    r.Memo = memo;
    r.index = index;
    return r;
}

// 9:30 on this day shows that both text forms write only the date.
const platform::Date kMar15 = platform::Date::FromFields(2021, 3, 15, 9, 30, 0);

TEST(RecordToSQL, WritesTheValueList)
{
    // Value order is amount, category, check number, memo, payee, date, index. Texts are
    // single-quoted with each quote doubled, so it''s becomes it''''s. Undated writes 1/1/1899,
    // and newlines, double quotes and semicolons pass through unchanged.
    struct Case {
        cRecord rec;
        QString sql;
    } cases[] = {
        {Make(kMar15, "O'Brien", -12.5, 0, "Groceries", "", 3), "-12.5,'Groceries',0,'','O''Brien','3/15/2021',3"},
        {Make(kMar15, "Shop", 1000, 1234, "", "it''s", 0), "1000,'',1234,'it''''s','Shop','3/15/2021',0"},
        {Make(std::nullopt, "", 0.1, 0, "", "", -1), "0.1,'',0,'','','1/1/1899',-1"},
        {Make(platform::Date::FromFields(1999, 12, 1), "a\"b;--", -0.01, 7, "x'", "line\nbreak", 12),
         "-0.01,'x''',7,'line\nbreak','a\"b;--','12/1/1999',12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rec.toSQL(), c.sql);
}

TEST(RecordToXML, WritesOneElementWithBase64Texts)
{
    const cRecord rec = Make(kMar15, "O'Brien", -12.5, 101, "Food", "", 2);
    // Elements follow the same order as the value list. Category and payee are Base64, an empty
    // memo gives an empty element, and amounts use their shortest number text.
    EXPECT_EQ(rec.toXML(),
              "<Record><Amount>-12.5</Amount><Category>Rm9vZA==</Category>"
              "<CheckNumber>101</CheckNumber><Memo></Memo><Payee>TydCcmllbg==</Payee>"
              "<Date>3/15/2021</Date><Index>2</Index></Record>");
    EXPECT_TRUE(Make(std::nullopt, "", 1000, 0, "", "", 0).toXML().contains("<Amount>1000</Amount>"));
    EXPECT_TRUE(Make(std::nullopt, "", 0, 0, "", "", 0).toXML().contains("<Date>1/1/1899</Date>"));
}

TEST(RecordToXML, ReadsBackThroughKindOne)
{
    // 58 bytes make 80 Base64 characters, enough for the writer to break the line, as the CRLF
    // check below shows.
    const QString longPayee = QString(58, QLatin1Char('P')); // 58 bytes: Base64 longer than one line
    // A memo holding a closing tag must survive the round trip. The other records cover non-ASCII
    // text, a 300-character memo and a leap day.
    const cRecord recs[] = {
        Make(kMar15, "Café ☕ O'Brien", -12.5, 0, "Dining", "a</Memo><Memo>b", 0),
        Make(std::nullopt, longPayee, 1000, 99, "", "", 41),
        Make(platform::Date::FromFields(2020, 2, 29), "x", 1234567.89, -3, "Salary", QString(300, 'm'), 7),
    };
    for (const cRecord& rec : recs) {
        const QString xml = rec.toXML();
        // The constructor gets the text after "<Record>", as the file reader passes it.
        const cRecord back(1, xml.mid(int(qstrlen("<Record>"))));
        EXPECT_EQ(back.Payee, rec.Payee);
        EXPECT_EQ(back.Amount, rec.Amount);
        EXPECT_EQ(back.CheckNumber, rec.CheckNumber);
        EXPECT_EQ(back.Category, rec.Category);
        EXPECT_EQ(back.Memo, rec.Memo);
        EXPECT_EQ(back.index, rec.index);
        ASSERT_TRUE(back.txDate);
        // Dates are compared as text because the element holds no time of day.
        EXPECT_EQ(back.DateText(), rec.DateText());
    }
    const QString longXml = recs[1].toXML();
    EXPECT_TRUE(Module1::GetXMLData(longXml, "Payee").contains("\r\n"));
    // Passing the whole element, leading <Record> included, also reads, since fields are found by
    // tag.
    EXPECT_EQ(cRecord(1, longXml).txDate->Year(), 1899); // undated reads back as 1 January 1899
}

TEST(RecordImportCVL, FindsFieldsByTagAndDefaultsMissingOnes)
{
    // Tags in any order are found. The date reads despite the CRLF and blanks around it, and
    // missing tags leave 0 or empty.
    const cRecord shuffled(1,
                           "<Index>4</Index><Date>\r\n 3/15/2021 </Date><Amount>-7.25</Amount>"
                           "<Payee>UGF5ZWU=</Payee></Record>");
    EXPECT_EQ(shuffled.index, 4);
    EXPECT_EQ(shuffled.Amount, -7.25);
    EXPECT_EQ(shuffled.Payee, "Payee");
    ASSERT_TRUE(shuffled.txDate);
    EXPECT_EQ(shuffled.txDate->ShortDate(), "3/15/2021");
    EXPECT_EQ(shuffled.CheckNumber, 0);
    EXPECT_EQ(shuffled.Category, "");
    EXPECT_EQ(shuffled.Memo, "");

    const cRecord cut(1, "<CheckNumber>12.9</CheckNumber><Index>-3.7</Index></Record>");
    EXPECT_EQ(cut.CheckNumber, 12); // cut toward zero
    EXPECT_EQ(cut.index, -3);
    EXPECT_EQ(cut.Amount, 0);
}

TEST(GetXMLData, ExtractsLikeTheRescueWriterLaysOut)
{
    // The element found is the first whose start tag matches the whole name. So <Records> is
    // passed over when looking for Record, and a partial name such as Ind finds nothing.
    struct Case {
        const char* source;
        const char* tag;
        const char* result;
    } cases[] = {
        {"<a><Memo>x</Memo></a>", "Memo", "x"},
        {"<P>1</P><P>2</P>", "P", "1"}, // the first element
        {"<Payee>ab\r\ncd</Payee>", "Payee", "ab\r\ncd"}, // line breaks kept
        {"<Date> 3/1/2021 </Date>", "Date", " 3/1/2021 "}, // nothing trimmed
        {"<Memo></Memo>", "Memo", ""},
        {"<Amount>5</Amount>", "Memo", ""}, // no such tag
        {"<Amount>5</Amount></Memo>x", "Memo", "5</Amount>"}, // end tag only: from the first ">"
        {"<Records><Record>1</Record>", "Records", ""}, // no end tag
        {"<memo>x</memo>", "Memo", ""}, // tags match case
        {"<Index>4</Index>", "Ind", ""},
        {"<Records><Record>a</Record></Records>", "Record", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module1::GetXMLData(c.source, c.tag), QString(c.result)) << c.source << " / " << c.tag;
}

} // namespace
