#include "storage/LedgerFile.h"

#include "model/Module1.h"
#include "model/RecordBlocks.h"
#include "model/TextInterner.h"
#include "platform/Memory.h"
#include "platform/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace storage {

namespace {

// A prepared statement on the raw handle: the hot loops of save and open bind and
// read columns without going through a wrapper object per value.
class RawStatement {
public:
    RawStatement(sqlite3* db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw SQLite::Exception(db, sqlite3_errcode(db));
    }
    ~RawStatement() { sqlite3_finalize(stmt_); }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    // SQLITE_ROW or SQLITE_DONE; anything else throws with the engine's message.
    int Step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw SQLite::Exception(db_, rc);
        return rc;
    }
    void Check(int rc) const
    {
        if (rc != SQLITE_OK)
            throw SQLite::Exception(db_, rc);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A connection is used by the one window that made it, on the main thread only.
const int kOneThread = SQLite::OPEN_NOMUTEX;

QString Message(const std::exception& e) { return QString::fromUtf8(e.what()); }

QByteArray FileName(const QString& path) { return QFile::encodeName(path); }

// Reading the schema makes a file that is not a database fail here, at the open,
// rather than later as a puzzling read error.
void ProbeSchema(sqlite3* db)
{
    RawStatement probe(db, "SELECT count(*) FROM sqlite_master");
    probe.Step();
}

// The open reads each column through its value object: the column calls check the
// statement and the connection on every call, which cost as much as the values
// themselves over a large ledger. The connection is this thread's alone.
sqlite3_value* Column(sqlite3_stmt* stmt, int col) { return sqlite3_column_value(stmt, col); }

// The UTF-8 bytes of a value as text (none for NULL).
QByteArrayView ValueBytes(sqlite3_value* v)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text ? QByteArrayView(text, sqlite3_value_bytes(v)) : QByteArrayView();
}

QString ValueText(sqlite3_value* v)
{
    const QByteArrayView bytes = ValueBytes(v);
    return bytes.data() ? QString::fromUtf8(bytes) : QString();
}

QString ColumnText(sqlite3_stmt* stmt, int col) { return ValueText(Column(stmt, col)); }

// Whether a stored text is a number as Val reads it whole: blanks, an optional sign,
// digits with at most one point, blanks. Of any other text Val reads the leading number
// or 0, which is not what the text says.
bool IsPlainNumber(QByteArrayView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t'))
            ++i;
    };
    skipBlanks();
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    skipBlanks();
    return digits && i == n;
}

// Numbers are read from the stored value itself; the engine's text of a REAL keeps
// only 15 digits and uses an exponent for large values, which Val would misread.
// Text stored in a number column goes through Val as before; unread is set when that
// text is not a plain number, or the value is NULL.
double ColumnAmount(sqlite3_stmt* stmt, int col, bool& unread)
{
    sqlite3_value* v = Column(stmt, col);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        unread = true;
        return 0.0;
    default: {
        const QByteArrayView bytes = ValueBytes(v);
        unread = !IsPlainNumber(bytes);
        return platform::Val(QString::fromUtf8(bytes));
    }
    }
}

std::int64_t ColumnInt(sqlite3_stmt* stmt, int col)
{
    sqlite3_value* v = Column(stmt, col);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v);
    case SQLITE_FLOAT: {
        const double d = std::trunc(sqlite3_value_double(v));
        if (std::isnan(d))
            return 0;
        if (d >= 9.2e18)
            return std::numeric_limits<std::int64_t>::max();
        if (d <= -9.2e18)
            return std::numeric_limits<std::int64_t>::min();
        return std::int64_t(d);
    }
    default:
        return platform::ValInt(ValueText(v));
    }
}

// SetDate asks the clock for the time of day on every call; a ledger has far fewer
// distinct dates than rows, and its rows come grouped by day, so each text is read once.
class DateReader {
public:
    void Read(sqlite3_stmt* stmt, int col, cRecord& rec)
    {
        const QByteArrayView bytes = ValueBytes(Column(stmt, col));
        const QByteArray key = QByteArray::fromRawData(bytes.data() ? bytes.data() : "", bytes.size());
        if (!last_.isNull() && key == last_) {
            rec.txDate = lastDate_;
            return;
        }
        const auto known = dates_.constFind(key);
        if (known != dates_.cend()) {
            rec.txDate = *known;
            last_ = known.key();
        } else {
            rec.SetDate(QString::fromUtf8(key));
            last_ = QByteArray(key.constData(), key.size());
            dates_.insert(last_, rec.txDate);
        }
        lastDate_ = rec.txDate;
    }

private:
    QHash<QByteArray, std::optional<platform::Date>> dates_;
    QByteArray last_;
    std::optional<platform::Date> lastDate_;
};

// About how many rows Records holds, or 0 when that is not known cheaply. A table that
// has only ever been filled, as a save leaves it, numbers its rows 1 to n, and the last
// row id is found without reading the rows (counting them reads every page of the
// table). Another program may number rows freely: a last row id above what the file
// could hold, or one of a few row ids spread over 1 to n missing, says the numbers have
// gaps and the last one says nothing of the count.
std::size_t ExpectedRows(sqlite3* db)
{
    try {
        RawStatement last(db, "SELECT max(rowid) FROM Records");
        if (last.Step() != SQLITE_ROW)
            return 0;
        const sqlite3_int64 rows = sqlite3_column_int64(last.get(), 0);
        if (rows <= 0)
            return 0;
        RawStatement pages(db, "PRAGMA page_count");
        RawStatement pageSize(db, "PRAGMA page_size");
        if (pages.Step() != SQLITE_ROW || pageSize.Step() != SQLITE_ROW)
            return 0;
        // A row takes at least a few bytes of the file: its header and one byte per column.
        const sqlite3_int64 fileRows =
            sqlite3_column_int64(pages.get(), 0) * sqlite3_column_int64(pageSize.get(), 0) / 8;
        if (rows > fileRows)
            return 0;
        // Each a lookup by key, a few pages deep; rows is at most fileRows, far from overflow.
        constexpr int kProbes = 15;
        RawStatement probe(db, "SELECT 1 FROM Records WHERE rowid = ?1");
        for (int k = 1; k <= kProbes; ++k) {
            const sqlite3_int64 id = std::max<sqlite3_int64>(1, rows * k / (kProbes + 1));
            probe.Check(sqlite3_bind_int64(probe.get(), 1, id));
            const bool found = probe.Step() == SQLITE_ROW;
            sqlite3_reset(probe.get());
            if (!found)
                return 0;
        }
        return std::size_t(rows);
    } catch (const std::exception&) {
        return 0; // a table without row ids: the array grows as the rows come
    }
}

void BindText(RawStatement& st, int index, const QByteArray& utf8)
{
    st.Check(sqlite3_bind_text64(st.get(), index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_STATIC,
                                 SQLITE_UTF8));
}

} // namespace

QString LedgerPrefix(LedgerStage stage)
{
    switch (stage) {
    case LedgerStage::CreateDatabase:
        return QStringLiteral("Error creating database: ");
    case LedgerStage::CreateTable:
        return QStringLiteral("Error creating table: ");
    case LedgerStage::SaveRecords:
        return QStringLiteral("Error saving record: ");
    case LedgerStage::OpenFile:
        return QStringLiteral("Error opening file: ");
    case LedgerStage::ReadRecords:
        return QStringLiteral("Error reading records: ");
    }
    return {};
}

namespace {

LedgerSaveResult WriteLedger(const QString& path, const std::vector<cRecordPtr>& records, int busyTimeoutMs)
{
    LedgerSaveResult result;
    try {
        result.db = std::make_shared<SQLite::Database>(
            FileName(path).constData(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | kOneThread, busyTimeoutMs);
    } catch (const std::exception& e) {
        result.error = LedgerError{LedgerStage::CreateDatabase, Message(e)};
        return result;
    }

    SQLite::Database& db = *result.db;
    sqlite3* handle = db.getHandle();
    // One transaction for the drop, the create and every row: until the commit the
    // file keeps its previous table, and a failure rolls everything back.
    std::optional<SQLite::Transaction> transaction;
    try {
        ProbeSchema(handle);
        transaction.emplace(db, SQLite::TransactionBehavior::IMMEDIATE);
        db.exec("DROP TABLE IF EXISTS Records");
        db.exec(kCreateRecordsTable);
    } catch (const std::exception& e) {
        result.error = LedgerError{LedgerStage::CreateTable, Message(e)};
        return result;
    }

    try {
        RawStatement insert(handle, (std::string(kInsertRecord) + "?1,?2,?3,?4,?5,?6,?7)").c_str());
        sqlite3_stmt* st = insert.get();
        std::array<QByteArray, 4> texts; // kept alive until the row is stepped
        constexpr std::int64_t kNoDay = std::numeric_limits<std::int64_t>::min();
        std::int64_t lastDay = kNoDay;
        for (const cRecordPtr& rec : records) {
            texts[0] = rec->Category.toUtf8();
            texts[1] = rec->Memo.toUtf8();
            texts[2] = rec->Payee.toUtf8();
            // Rows go in register order, so neighbours mostly share a day; its text
            // depends on the day alone.
            const std::int64_t day = rec->txDate ? rec->txDate->DayNumber() : kNoDay;
            if (day != lastDay || texts[3].isNull()) {
                texts[3] = rec->DateText().toUtf8();
                lastDay = day;
            }
            insert.Check(sqlite3_bind_double(st, 1, rec->Amount));
            BindText(insert, 2, texts[0]);
            insert.Check(sqlite3_bind_int64(st, 3, rec->CheckNumber));
            BindText(insert, 4, texts[1]);
            BindText(insert, 5, texts[2]);
            BindText(insert, 6, texts[3]);
            insert.Check(sqlite3_bind_int64(st, 7, rec->index));
            insert.Step();
            sqlite3_reset(st);
        }
        transaction->commit();
    } catch (const std::exception& e) {
        result.error = LedgerError{LedgerStage::SaveRecords, Message(e)};
        return result;
    }
    return result;
}

} // namespace

LedgerSaveResult SaveLedger(const QString& path, const std::vector<cRecordPtr>& records, int busyTimeoutMs)
{
    // A save that fails on a full disk has already created the file: that empty
    // file is removed again. A file that was there before is never touched.
    const QString journal = path + QStringLiteral("-journal");
    const bool newFile = !QFileInfo::exists(path);
    const bool newJournal = !QFileInfo::exists(journal);
    LedgerSaveResult result = WriteLedger(path, records, busyTimeoutMs);
    if (!result.ok() && newFile && result.db) {
        result.db.reset(); // closes the file
        QFile::remove(path);
        if (newJournal)
            QFile::remove(journal);
    }
    return result;
}

LedgerOpenResult OpenLedger(const QString& path, int busyTimeoutMs)
{
    LedgerOpenResult result;
    try {
        // Read-write without create: the engine falls back to read-only for a
        // write-protected file, and can roll back the journal of a save that was cut
        // short, which a read-only connection refuses to open at all.
        result.db = std::make_shared<SQLite::Database>(FileName(path).constData(), SQLite::OPEN_READWRITE | kOneThread,
                                                       busyTimeoutMs);
        ProbeSchema(result.db->getHandle());
    } catch (const std::exception& e) {
        result.error = LedgerError{LedgerStage::OpenFile, Message(e)};
        return result;
    }

    try {
        RawStatement select(result.db->getHandle(), "SELECT * FROM Records");
        sqlite3_stmt* st = select.get();

        enum { Amount, Category, CheckNumber, Memo, Payee, RecordDate, RecordIndex, Count };
        static const char* const names[Count] = {"Amount", "Category",   "CheckNumber", "Memo",
                                                 "Payee",  "RecordDate", "RecordIndex"};
        int col[Count];
        const int columns = sqlite3_column_count(st);
        for (int f = 0; f < Count; ++f) {
            col[f] = -1;
            for (int c = 0; c < columns && col[f] < 0; ++c) {
                if (sqlite3_stricmp(sqlite3_column_name(st, c), names[f]) == 0)
                    col[f] = c;
            }
            // Without all seven columns this is some other program's table; reading
            // it would invite a later save to replace it.
            if (col[f] < 0) {
                result.error =
                    LedgerError{LedgerStage::ReadRecords,
                                QStringLiteral("table Records has no column named %1").arg(QLatin1String(names[f]))};
                return result;
            }
        }

        // The array is made once at about its final size, and made present at once.
        const std::size_t expected = ExpectedRows(result.db->getHandle());
        if (expected > 0) {
            result.records.reserve(expected);
            platform::PrepareForFilling(result.records.data(), expected * sizeof(cRecordPtr));
        }
        DateReader dates;
        TextInterner payees, categories;
        RecordBlocks blocks(expected);
        while (select.Step() == SQLITE_ROW) {
            cRecordPtr rec = blocks.Next();
            bool amountUnread = false;
            rec->Amount = ColumnAmount(st, col[Amount], amountUnread);
            // Another program can store infinity; every balance after it would be
            // meaningless and a save would keep it, so the ledger is not taken.
            if (!std::isfinite(rec->Amount)) {
                result.error = LedgerError{LedgerStage::ReadRecords,
                                           QStringLiteral("the amount of record %1 is not a finite number (%2)")
                                               .arg(result.records.size() + 1)
                                               .arg(ColumnText(st, col[Amount]))};
                result.records.clear();
                result.damage = {};
                return result;
            }
            rec->Category = categories.FromUtf8(ValueBytes(Column(st, col[Category])));
            rec->CheckNumber = ColumnInt(st, col[CheckNumber]);
            rec->index = ColumnInt(st, col[RecordIndex]);
            rec->Memo = ColumnText(st, col[Memo]);
            rec->Payee = payees.FromUtf8(ValueBytes(Column(st, col[Payee])));
            dates.Read(st, col[RecordDate], *rec);
            // SetDate leaves no date only for a text that names no day: a record without a
            // date is stored as "1/1/1899", which is a day.
            if (amountUnread || !rec->txDate) [[unlikely]] {
                LedgerDamage& damage = result.damage;
                if (damage.count++ == 0) {
                    damage.first = result.records.size() + 1;
                    damage.payee = rec->Payee;
                    damage.shownAmount = rec->Amount;
                    if (!rec->txDate)
                        damage.date = ColumnText(st, col[RecordDate]);
                    if (amountUnread)
                        damage.amount = ColumnText(st, col[Amount]);
                }
            }
            result.records.push_back(std::move(rec));
        }
        // An estimate far above the rows read gives back what it reserved.
        if (result.records.capacity() > 2 * result.records.size() + 1024)
            result.records.shrink_to_fit();
    } catch (const std::exception& e) {
        result.records.clear();
        result.damage = {};
        result.error = LedgerError{LedgerStage::ReadRecords, Message(e)};
    }
    return result;
}

QString DamageMessage(const LedgerDamage& damage)
{
    if (!damage.any())
        return {};
    QStringList what;
    if (damage.date)
        what << (damage.date->isEmpty()
                     ? QStringLiteral("its date is empty")
                     : QStringLiteral("its date %1 is not a date").arg(platform::QuotedExcerpt(*damage.date)));
    if (damage.amount)
        what << (damage.amount->isEmpty()
                     ? QStringLiteral("its amount is empty")
                     : QStringLiteral("its amount %1 is not a number").arg(platform::QuotedExcerpt(*damage.amount)));
    // The register shows no row numbers and is in date order: the record is found by its
    // payee, and by where a missing date puts it or the amount it shows.
    QStringList shown;
    if (damage.date)
        shown << QStringLiteral("is shown as 1/1/1899 at the top of the register");
    if (damage.amount)
        shown << QStringLiteral("shows %1").arg(Module1::formatMoney(damage.shownAmount));
    const QString first = QString::number(damage.first)
        + (damage.payee.isEmpty() ? QStringLiteral(", with no payee")
                                  : QStringLiteral(", with the payee %1").arg(platform::QuotedExcerpt(damage.payee)));
    const QString why =
        what.join(QStringLiteral(" and ")) + QStringLiteral(", so it ") + shown.join(QStringLiteral(" and "));
    if (damage.count == 1)
        return QStringLiteral("1 record could not be read: it is shown without its stored date or amount, "
                              "and saving writes it as shown. It is record %1: %2.")
            .arg(first, why);
    return QStringLiteral("%1 records could not be read: they are shown without their stored date or "
                          "amount, and saving writes them as shown. The first is record %2: %3.")
        .arg(QString::number(damage.count), first, why);
}

QString SaveScript(const std::vector<cRecordPtr>& records)
{
    const QString lineEnd = QStringLiteral("\n");
    QString script = QStringLiteral("BEGIN TRANSACTION;") + lineEnd;
    for (const cRecordPtr& rec : records)
        script += QLatin1String(kInsertRecord) + rec->toSQL() + QStringLiteral(");") + lineEnd;
    script += QStringLiteral("COMMIT;") + lineEnd;
    return script;
}

} // namespace storage
