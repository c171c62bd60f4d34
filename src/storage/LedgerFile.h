// The ledger file: one SQLite database with one table Records, one row per record.
// Headless: the main window calls these and shows the error they hand back.
#pragma once

#include "model/cRecord.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace SQLite {
class Database;
}

namespace storage {

// The exact statement that creates the table; other programs' readers rely on it.
inline constexpr const char* kCreateRecordsTable =
    "CREATE TABLE Records (Amount FLOAT, Category VARCHAR(255), CheckNumber INTEGER, Memo VARCHAR(255), "
    "Payee VARCHAR(255), RecordDate VARCHAR(25), RecordIndex DOUBLE);";

// The start of every row's INSERT, up to its value list: the column list is written here only.
inline constexpr const char* kInsertRecord =
    "INSERT INTO Records (Amount,Category,CheckNumber,Memo,Payee,RecordDate,RecordIndex) VALUES (";

// How long a save or open waits for another program's lock before giving up.
inline constexpr int kDefaultBusyTimeoutMs = 2000;

// Which step of a save or open failed; each has its own message prefix.
enum class LedgerStage {
    CreateDatabase, // the file could not be created or opened for writing
    CreateTable, // connecting, or dropping and recreating the table
    SaveRecords, // writing the rows or committing them
    OpenFile, // the file could not be opened, or is not a database
    ReadRecords, // the table or its rows could not be read
};

// The message prefix of a stage ("Error saving record: " and the like); the window's
// other messages about ledger files use the same texts.
QString LedgerPrefix(LedgerStage stage);

struct LedgerError {
    LedgerStage stage;
    QString message; // the engine's message, or ours where the engine has none

    QString Prefix() const { return LedgerPrefix(stage); }
    // The text the window shows: prefix followed by the message.
    QString Text() const { return Prefix() + message; }
};

struct LedgerSaveResult {
    // The connection of this save, kept by the window until the next save or open;
    // null when the file could not be opened.
    std::shared_ptr<SQLite::Database> db;
    std::optional<LedgerError> error; // none: every record was written
    bool ok() const { return !error; }
};

struct LedgerOpenResult {
    std::shared_ptr<SQLite::Database> db;
    std::vector<cRecordPtr> records; // in the file's row order; empty on error
    std::optional<LedgerError> error;
    bool ok() const { return !error; }
};

// Replaces the table Records of the file (created when missing) by the given records.
// The drop, the create and every row run in one transaction, so a failed save leaves
// the file exactly as it was. Other tables stay untouched.
[[nodiscard]] LedgerSaveResult SaveLedger(const QString& path, const std::vector<cRecordPtr>& records,
                                          int busyTimeoutMs = kDefaultBusyTimeoutMs);

// Reads every row of the table Records. Nothing is written, except that the journal
// of a save that was cut short is rolled back, so the last saved ledger is read. A table lacking one of the seven columns is refused (it is some other
// program's table); an empty or NULL value reads as empty text.
[[nodiscard]] LedgerOpenResult OpenLedger(const QString& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);

// The whole ledger as one SQL script of literal INSERTs, one per line
// ("BEGIN TRANSACTION;", INSERT ... VALUES (toSQL);, "COMMIT;"). Saving binds values
// instead; this text is for inspection and tests.
QString SaveScript(const std::vector<cRecordPtr>& records);

} // namespace storage
