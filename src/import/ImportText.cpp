#include "import/ImportText.h"

#include "platform/Memory.h"
#include "platform/Text.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace importer {

QString DecodeImportedText(const QByteArray& bytes)
{
    // Stateless: a sequence cut off at the end of the file counts as invalid too.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text(utf8.requiredSpace(bytes.size()), Qt::Uninitialized);
    platform::PrepareForFilling(text.data(), std::size_t(text.size()) * sizeof(QChar));
    text.truncate(utf8.appendToBuffer(text.data(), bytes) - text.constData());
    if (!utf8.hasError())
        return text;
    return platform::DecodeWindows1252(bytes);
}

bool IsUtf8(QByteArrayView bytes)
{
    // Pieces end before an ASCII byte, so none cuts a sequence, and are decoded into one
    // small buffer.
    constexpr qsizetype kPiece = 64 * 1024;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString buffer;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = std::min(at + kPiece, bytes.size());
        while (end < bytes.size() && uchar(bytes[end]) >= 0x80)
            ++end;
        buffer.resize(utf8.requiredSpace(end - at));
        utf8.appendToBuffer(buffer.data(), bytes.sliced(at, end - at));
        if (utf8.hasError())
            return false;
        at = end;
    }
    return true;
}

std::optional<QByteArray> ReadImportedBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // In one buffer made present at once: a large import otherwise spends more on the page
    // faults of its fresh memory than on reading.
    QByteArray bytes;
    if (const qint64 size = file.size(); size > 0) {
        bytes.resize(size);
        platform::PrepareForFilling(bytes.data(), std::size_t(size));
        const qint64 read = file.read(bytes.data(), size);
        if (read < 0)
            return std::nullopt;
        bytes.truncate(read);
    }
    bytes += file.readAll(); // what a growing file or a device of no known size still holds
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QString> ReadImportedFile(const QString& path)
{
    const std::optional<QByteArray> bytes = ReadImportedBytes(path);
    if (!bytes)
        return std::nullopt;
    return DecodeImportedText(*bytes);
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
