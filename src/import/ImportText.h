// What every importer shares: the text of an imported file, and the texts an importer
// types into the entry row's cells for one transaction.
#pragma once

#include "ledger/Columns.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace importer {

// Whether bytes read as UTF-8; looked at piece by piece, so that a large file need not be
// decoded whole to find out.
bool IsUtf8(QByteArrayView bytes);

// The whole file at path as it is; nothing when it cannot be opened or read.
std::optional<QByteArray> ReadImportedBytes(const QString& path);

// An imported file kept as its bytes, read as UTF-8 when they are valid UTF-8 (a leading
// byte-order mark left out) and as Windows-1252 otherwise, so accented payees arrive
// either way. The
// bytes of most files take half the memory of their text; an importer finds the file's
// structure (line ends, separators, markers), which is ASCII, in the bytes, and decodes
// what it reads a piece at a time. No character of UTF-8 or Windows-1252 but an ASCII one
// holds an ASCII byte, so a piece cut at ASCII bytes decodes as it does in the whole text.
class ImportedBytes {
public:
    ImportedBytes() = default;
    // The bytes of a file.
    explicit ImportedBytes(QByteArray bytes);
    // A text at hand.
    explicit ImportedBytes(QStringView text);

    QByteArrayView Bytes() const { return QByteArrayView(bytes_).sliced(start_); }
    bool IsUtf8() const { return utf8_; }

private:
    QByteArray bytes_;
    qsizetype start_ = 0; // past a byte-order mark
    bool utf8_ = true;
};

// Decodes pieces of an imported file's bytes into one buffer, whose memory serves every piece.
class PieceDecoder {
public:
    explicit PieceDecoder(bool utf8 = true);

    // The text of bytes, a piece of the file cut at ASCII bytes; valid until the next call.
    const QString& Text(QByteArrayView bytes);

private:
    QStringDecoder decoder_;
    QString buffer_;
};

// The first chars characters of the file, or fewer at its end.
QString TextStart(const ImportedBytes& file, qsizetype chars);
// Whether the file holds nothing but blanks and line ends.
bool IsBlank(const ImportedBytes& file);

// Pasted or imported line ends as the importers cut them: LF becomes CR, then each
// CR CR pair one CR, left to right, so CR LF gives one break and a run of breaks is halved.
// Works in place on a text handed over with std::move.
QString NormaliseLineEnds(QString text);

// The entry row's cells an import writes, indexed by the register's columns
// (ledger::ColDate to ledger::ColDeposit); the balance cell is never written by an import.
constexpr int kEntryCells = ledger::ColBalance;
using EntryTexts = std::array<QString, kEntryCells>;

// The rows of an import, made one at a time as they are asked for, so that a big file is
// never held as all its rows at once.
struct RowSource {
    std::size_t count = 0;
    std::function<EntryTexts(std::size_t)> row; // 0 <= i < count
    // The file line (from 1) that row i comes from, for a refusal to name; none for rows
    // that come from no file.
    std::function<qsizetype(std::size_t)> line = {};
};
// Rows at hand as a source; they must outlive it.
RowSource RowsOf(const std::vector<EntryTexts>& rows);

} // namespace importer
