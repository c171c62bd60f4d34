// What every importer shares: the text of an imported file, and the texts an importer
// types into the entry row's cells for one transaction.
#pragma once

#include "ledger/Columns.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace importer {

// The bytes of an imported file as text: UTF-8 when they are valid UTF-8 (a leading
// byte-order mark is dropped), otherwise Windows-1252, so accented payees arrive either way.
QString DecodeImportedText(const QByteArray& bytes);

// Whether bytes read as UTF-8, as DecodeImportedText decides; looked at piece by piece, so
// that a large file need not be decoded whole to find out.
bool IsUtf8(QByteArrayView bytes);

// The whole file at path as it is; nothing when it cannot be opened or read.
std::optional<QByteArray> ReadImportedBytes(const QString& path);
// The same decoded as above.
std::optional<QString> ReadImportedFile(const QString& path);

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
};
// Rows at hand as a source; they must outlive it.
RowSource RowsOf(const std::vector<EntryTexts>& rows);

} // namespace importer
