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
    // One pass in place: replacing the pairs one by one moves the rest of the text for each.
    const qsizetype n = text.size();
    QChar* d = text.data();
    qsizetype w = 0;
    for (qsizetype r = 0; r < n; ++r) {
        const bool lineEnd = d[r] == u'\r' || d[r] == u'\n';
        if (lineEnd && r + 1 < n && (d[r + 1] == u'\r' || d[r + 1] == u'\n'))
            ++r; // the pair is one line end
        d[w++] = lineEnd ? QChar(u'\r') : d[r];
    }
    text.truncate(w);
    return text;
}

RowSource RowsOf(const std::vector<EntryTexts>& rows)
{
    return {rows.size(), [&rows](std::size_t i) { return rows[i]; }};
}

} // namespace importer
