// The ledger file: one SQLite database with one table Records, one row per record.
// Headless: the main window calls these and shows the error they hand back.
#pragma once

#include "model/cRecord.h"

#include <QString>
#include <cstddef>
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

// Rows of an opened ledger whose date or amount could not be read. They are opened all
// the same, without a date (a stored date that SetDate reads as none: "13/45/2024", empty,
// NULL) or with the amount Val makes of the stored text (a text that is not a plain
// number: "abc", empty, NULL; 0 when it does not begin with a number), and a save writes
// them so: the user is told before.
struct LedgerDamage {
    std::size_t count = 0; // records with a date or an amount that could not be read
    std::size_t first = 0; // the first of them: its number in the file's row order, from 1
    // The first one's stored texts that could not be read: the date, the amount or both
    // (an empty text for NULL).
    std::optional<QString> date, amount;
    // What the user finds the first one by in the register, which shows no row numbers:
    // its payee, and the amount it shows.
    QString payee;
    double shownAmount = 0;
    bool any() const { return count > 0; }
};

// What the window says after such an open: "2 records could not be read: they are shown
// without their stored date or amount, and saving writes them as shown. The first is
// record 3, with the payee "Safeway": its date "13/45/2024" is not a date, so it is shown
// as 1/1/1899 at the top of the register." ("... its amount "abc" is not a number, so it
// shows 0.00." for an amount.) Empty when nothing was damaged.
QString DamageMessage(const LedgerDamage& damage);

struct LedgerOpenResult {
    std::shared_ptr<SQLite::Database> db;
    std::vector<cRecordPtr> records; // in the file's row order; empty on error
    std::optional<LedgerError> error;
    LedgerDamage damage; // rows read without their date or amount; none on error
    bool ok() const { return !error; }
};

// Replaces the table Records of the file (created when missing) by the given records.
// The drop, the create and every row run in one transaction, so a failed save leaves
// the file exactly as it was. Other tables stay untouched.
[[nodiscard]] LedgerSaveResult SaveLedger(const QString& path, const std::vector<cRecordPtr>& records,
                                          int busyTimeoutMs = kDefaultBusyTimeoutMs);

// Reads every row of the table Records. Nothing is written, except that the journal
// of a save that was cut short is rolled back, so the last saved ledger is read. A table
// lacking one of the seven columns is refused (it is some other program's table); an
// empty or NULL value reads as empty text. A row whose date or amount cannot be read is
// read all the same and counted in the result's damage.
[[nodiscard]] LedgerOpenResult OpenLedger(const QString& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);

// The whole ledger as one SQL script of literal INSERTs, one per line
// ("BEGIN TRANSACTION;", INSERT ... VALUES (toSQL);, "COMMIT;"). Saving binds values
// instead; this text is for inspection and tests.
QString SaveScript(const std::vector<cRecordPtr>& records);

} // namespace storage
