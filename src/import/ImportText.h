// What every importer shares: the text of an imported file, and the texts an importer
// types into the entry row's cells for one transaction.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace importer {

// The bytes of an imported file as text: UTF-8 when they are valid UTF-8 (a leading
// byte-order mark is dropped), otherwise Windows-1252, so accented payees arrive either way.
QString DecodeImportedText(const QByteArray& bytes);

// The whole file at path, decoded as above; nothing when it cannot be opened or read.
std::optional<QString> ReadImportedFile(const QString& path);

// Pasted or imported line ends as the importers cut them: LF becomes CR, then each
// CR CR pair one CR in a single pass, so CR LF gives one break and a run of breaks is halved.
QString NormaliseLineEnds(QString text);

// Cells 0 to 6 of the entry row, in cell order: date, number, payee, category, memo,
// payment, deposit. The balance cell is never written by an import.
enum EntryCell { CellDate = 0, CellNumber, CellPayee, CellCategory, CellMemo, CellPayment, CellDeposit };
constexpr int kEntryCells = 7;
using EntryTexts = std::array<QString, kEntryCells>;

} // namespace importer
