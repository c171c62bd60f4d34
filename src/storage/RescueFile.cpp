#include "storage/RescueFile.h"

#include "model/XmlData.h"
#include "platform/Files.h"

#include <QFile>
#include <QFileInfo>

namespace storage {
namespace {

const QString kNotARescueFile = QStringLiteral("The file is not a Corvale rescue file, or it is incomplete.");

bool IsFieldTag(QStringView name)
{
    static const QLatin1String fields[] = {
        QLatin1String("Amount"), QLatin1String("Category"), QLatin1String("CheckNumber"), QLatin1String("Memo"),
        QLatin1String("Payee"),  QLatin1String("Date"),     QLatin1String("Index")};
    for (const QLatin1String& f : fields)
        if (name == f)
            return true;
    return false;
}

// Reads the content of the Records element as the writer lays it out: record
// elements, each holding only known field elements with their end tags, and
// white space between elements. Anything else (a missing end tag, a tag inside a
// field, an unknown tag, stray text) means the file was damaged or is not ours,
// and reading what the field extractor would make of it gives made-up records.
class RecordsChecker {
public:
    explicit RecordsChecker(QStringView text) : text_(text) {}

    bool Check()
    {
        while (SkipSpace(), pos_ < text_.size()) {
            if (!Take(u"<Record>"))
                return false;
            while (SkipSpace(), !Take(u"</Record>")) {
                if (!Field())
                    return false;
            }
        }
        return true;
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;

    void SkipSpace()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
    }

    bool Take(QStringView literal)
    {
        if (!text_.mid(pos_).startsWith(literal))
            return false;
        pos_ += literal.size();
        return true;
    }

    // "<Name>content</Name>" with a known name and no tag inside the content.
    bool Field()
    {
        if (!Take(u"<"))
            return false;
        const qsizetype close = text_.indexOf(u'>', pos_);
        if (close < 0)
            return false;
        const QStringView name = text_.mid(pos_, close - pos_);
        if (!IsFieldTag(name))
            return false;
        pos_ = close + 1;
        const qsizetype next = text_.indexOf(u'<', pos_);
        if (next < 0)
            return false;
        pos_ = next;
        return Take(u"</") && Take(name) && Take(u">");
    }
};

} // namespace

QByteArray RescueText(const std::vector<cRecordPtr>& records)
{
    QString text = QStringLiteral("<Ledger><Records>");
    for (const cRecordPtr& rec : records)
        text += rec->toXML();
    text += QStringLiteral("</Records></Ledger>");
    return text.toLatin1();
}

std::optional<QString> WriteRescueFile(const QString& path, const std::vector<cRecordPtr>& records)
{
    return platform::WriteFileSafely(path, RescueText(records));
}

RescueReadResult ParseRescueText(const QByteArray& bytes)
{
    RescueReadResult result;
    // The file is ASCII as written; Latin-1 keeps any other byte as it is.
    const QString text = QString::fromLatin1(bytes);
    const qsizetype start = text.indexOf(QLatin1String("<Records>"));
    if (start < 0 || text.indexOf(QLatin1String("</Records>"), start) < 0) {
        result.error = kNotARescueFile;
        return result;
    }
    const QString inner = Module1::GetXMLData(text, QStringLiteral("Records"));
    if (!RecordsChecker(inner).Check()) {
        result.error = kNotARescueFile;
        return result;
    }
    const QStringList pieces = inner.split(QLatin1String("<Record>"));
    result.records.reserve(pieces.size());
    for (const QString& piece : pieces) {
        if (piece.trimmed().isEmpty())
            continue;
        result.records.push_back(std::make_shared<cRecord>(1, piece));
    }
    return result;
}

bool IsRescueFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray head = file.read(64);
        if (head.startsWith("SQLite format 3"))
            return false;
        if (head.startsWith("\xEF\xBB\xBF"))
            head.remove(0, 3); // a byte-order mark left by a text editor
        if (head.trimmed().startsWith("<Ledger>"))
            return true;
    }
    return QFileInfo(path).suffix().compare(QLatin1String("cvlr"), Qt::CaseInsensitive) == 0;
}

RescueReadResult ReadRescueFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RescueReadResult result;
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        RescueReadResult result;
        result.error = file.errorString();
        return result;
    }
    return ParseRescueText(bytes);
}

} // namespace storage
