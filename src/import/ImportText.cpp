#include "import/ImportText.h"

#include "platform/Text.h"

#include <QFile>
#include <QStringDecoder>

namespace importer {

QString DecodeImportedText(const QByteArray& bytes)
{
    // Stateless: a sequence cut off at the end of the file counts as invalid too.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return platform::DecodeWindows1252(bytes);
}

std::optional<QString> ReadImportedFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return DecodeImportedText(bytes);
}

QString NormaliseLineEnds(QString text)
{
    text.replace(QChar(10), QChar(13));
    text.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
    return text;
}

} // namespace importer
