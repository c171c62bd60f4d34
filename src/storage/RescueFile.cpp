#include "storage/RescueFile.h"

#include "model/XmlData.h"
#include "platform/Files.h"

#include <QFile>

namespace storage {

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
        result.error = QStringLiteral("The file is not a Corvale rescue file, or it is incomplete.");
        return result;
    }
    const QString inner = Module1::GetXMLData(text, QStringLiteral("Records"));
    const QStringList pieces = inner.split(QLatin1String("<Record>"));
    result.records.reserve(pieces.size());
    for (const QString& piece : pieces) {
        if (piece.trimmed().isEmpty())
            continue;
        result.records.push_back(std::make_shared<cRecord>(1, piece));
    }
    return result;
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
