// The rescue file: a plain-text copy of a ledger ("<Ledger><Records><Record>...")
// written when the ledger file cannot be saved, and read back by Open XML.
#pragma once

#include "model/cRecord.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace storage {

// The whole ledger as the file's text: "<Ledger><Records>", every record's toXML in
// the given order, "</Records></Ledger>". 7-bit ASCII, no line end at the end.
QByteArray RescueText(const std::vector<cRecordPtr>& records);

// Writes the rescue text through a temporary file that replaces the target only when
// complete, so an error never leaves a half-written file. Returns the error's message,
// or none when the file was written.
[[nodiscard]] std::optional<QString> WriteRescueFile(const QString& path, const std::vector<cRecordPtr>& records);

struct RescueReadResult {
    std::vector<cRecordPtr> records; // in file order, not yet sorted; empty on error
    std::optional<QString> error; // a message for the user; the caller keeps its ledger
    bool ok() const { return !error; }
};

// The records of a rescue text. A text without "<Records>" followed by "</Records>"
// is refused rather than read as an empty ledger: it is not a rescue file, or it was
// cut short, and an empty register would hide that. So is a text whose records hold
// anything but the known field elements with their end tags: no record of it is read.
[[nodiscard]] RescueReadResult ParseRescueText(const QByteArray& text);

// Whether a file is to be read as a rescue file rather than a ledger file. Its first
// bytes decide where they tell ("<Ledger>", or the database header of a ledger file);
// otherwise the extension ".cvlr" does.
bool IsRescueFile(const QString& path);

// Reads the whole file, then parses it; a file that cannot be read is an error too.
[[nodiscard]] RescueReadResult ReadRescueFile(const QString& path);

} // namespace storage
