#include "import/ImportText.h"

#include "platform/Memory.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace importer {

namespace {

constexpr qsizetype kPiece = 64 * 1024;

// Where a piece of at most about size bytes from at ends: before an ASCII byte, or at the end.
qsizetype PieceEnd(QByteArrayView bytes, qsizetype at, qsizetype size)
{
    qsizetype end = std::min(at + size, bytes.size());
    while (end < bytes.size() && uchar(bytes[end]) >= 0x80)
        ++end;
    return end;
}

} // namespace

bool IsUtf8(QByteArrayView bytes)
{
    // Pieces end before an ASCII byte, so none cuts a sequence, and are decoded into one
    // small buffer.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString buffer;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype end = PieceEnd(bytes, at, kPiece);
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

ImportedBytes::ImportedBytes(QByteArray bytes) : bytes_(std::move(bytes)), utf8_(importer::IsUtf8(bytes_))
{
    if (utf8_ && bytes_.startsWith("\xef\xbb\xbf"))
        start_ = 3;
}

ImportedBytes::ImportedBytes(QStringView text) : bytes_(text.toUtf8()) {}

PieceDecoder::PieceDecoder(bool utf8)
    // Stateless, so every piece is read alone; a byte-order mark inside the file is a
    // character of the text, as when the file is decoded whole.
    : decoder_(utf8 ? QStringDecoder(QStringConverter::Utf8,
                                     QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom)
                    : QStringDecoder("windows-1252"))
{
}

const QString& PieceDecoder::Text(QByteArrayView bytes)
{
    if (!decoder_.isValid()) {
        buffer_ = QString::fromLatin1(bytes);
        return buffer_;
    }
    buffer_.resize(decoder_.requiredSpace(bytes.size()));
    buffer_.truncate(decoder_.appendToBuffer(buffer_.data(), bytes) - buffer_.constData());
    return buffer_;
}

QString TextStart(const ImportedBytes& file, qsizetype chars)
{
    // No character takes more than four bytes.
    const QByteArrayView bytes = file.Bytes();
    PieceDecoder decoder(file.IsUtf8());
    return decoder.Text(bytes.first(PieceEnd(bytes, 0, chars * 4))).left(chars);
}

bool IsBlank(const ImportedBytes& file)
{
    const QByteArrayView bytes = file.Bytes();
    PieceDecoder decoder(file.IsUtf8());
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype end = PieceEnd(bytes, at, kPiece);
        if (!QStringView(decoder.Text(bytes.sliced(at, end - at))).trimmed().isEmpty())
            return false;
        at = end;
    }
    return true;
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
