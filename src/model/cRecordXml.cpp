// The record as one "<Record>" element of the rescue file, and back.
#include "model/XmlData.h"
#include "model/cRecord.h"

#include "platform/Text.h"

#include <QStringView>

namespace {

// Text fields travel as Base64 of their UTF-8 bytes, so the file stays 7-bit ASCII
// and no payee can contain something that looks like a tag.
QString Encode(const QString& text) { return QString::fromLatin1(platform::EncodeBase64(text.toUtf8())); }

QString Decode(const QString& base64) { return QString::fromUtf8(platform::DecodeBase64(base64.toLatin1())); }

void AppendElement(QString& out, QLatin1String tag, const QString& content)
{
    out += QLatin1Char('<');
    out += tag;
    out += QLatin1Char('>');
    out += content;
    out += QLatin1String("</");
    out += tag;
    out += QLatin1Char('>');
}

} // namespace

namespace Module1 {

QString GetXMLData(const QString& source, const QString& tag)
{
    if (!source.contains(tag + QLatin1Char('>')))
        return {};
    // Start after the "<" of the first start tag, or at the beginning when there is
    // none; the content begins after the next ">" from there.
    const qsizetype start = source.indexOf(QLatin1Char('<') + tag + QLatin1Char('>')) + 1;
    const qsizetype content = source.indexOf(QLatin1Char('>'), start) + 1;
    const QStringView rest = QStringView(source).mid(content);
    const qsizetype end = rest.indexOf(QString(QLatin1String("</") + tag + QLatin1Char('>')));
    if (end < 0)
        return {};
    return rest.left(end).toString();
}

} // namespace Module1

QString cRecord::toXML() const
{
    QString out;
    out.reserve(160 + (Category.size() + Memo.size() + Payee.size()) * 2);
    out += QLatin1String("<Record>");
    AppendElement(out, QLatin1String("Amount"), platform::Str(Amount));
    AppendElement(out, QLatin1String("Category"), Encode(Category));
    AppendElement(out, QLatin1String("CheckNumber"), platform::Str(CheckNumber));
    AppendElement(out, QLatin1String("Memo"), Encode(Memo));
    AppendElement(out, QLatin1String("Payee"), Encode(Payee));
    AppendElement(out, QLatin1String("Date"), DateText());
    AppendElement(out, QLatin1String("Index"), platform::Str(index));
    out += QLatin1String("</Record>");
    return out;
}

void cRecord::ImportCVL(const QString& text)
{
    using Module1::GetXMLData;
    Amount = platform::Val(GetXMLData(text, QStringLiteral("Amount")));
    Category = Decode(GetXMLData(text, QStringLiteral("Category")));
    CheckNumber = platform::ValInt(GetXMLData(text, QStringLiteral("CheckNumber")));
    Memo = Decode(GetXMLData(text, QStringLiteral("Memo")));
    Payee = Decode(GetXMLData(text, QStringLiteral("Payee")));
    SetDate(GetXMLData(text, QStringLiteral("Date")).trimmed());
    index = platform::ValInt(GetXMLData(text, QStringLiteral("Index")));
}
