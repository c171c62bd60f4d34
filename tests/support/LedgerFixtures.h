// Records, dates, files, the sample files of tests/data and a raw SQLite connection for
// the tests that build ledgers. No widgets: headless test folders link this too.
#pragma once

#include "model/cRecord.h"
#include "platform/Date.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace testledger {

platform::Date Day(int y, int m, int d, int h = 0, int mi = 0, int s = 0);

cRecordPtr MakeRecord(std::optional<platform::Date> date, QString payee, double amount, std::int64_t check = 0,
                      QString category = {}, QString memo = {}, std::int64_t index = 0);

// The file's bytes, or "<unreadable>" so a missing file never passes for an empty one.
QByteArray ReadAll(const QString& path);
// Writes bytes as the whole file at path; whether all of them were written.
bool WriteAll(const QString& path, const QByteArray& bytes);

// A file-size limit on this process for the lifetime of the object: a write beyond
// it fails as on a full disk, part of the bytes first, then with the system's error
// (SIGXFSZ is ignored meanwhile so the write returns instead of ending the test).
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    std::uint64_t oldLimit_ = 0;
    void (*oldHandler_)(int) = nullptr;
    bool ok_ = false;
};

// A sample file of tests/data: a ledger (Sample.cvlsf), the same ledger as a rescue file
// (Sample.cvlr) and a preferences file (VTSCorvale.ini, agreement accepted, four categories).
// Tests read copies, so the samples are never written.
QString TestData(const char* name);
// Copies the sample to target (replacing it), writable; false when it could not.
bool CopyTestData(const char* name, const QString& target);

// A second connection to a ledger file, as another program would hold it.
class RawDb {
public:
    explicit RawDb(const QString& path);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // The engine's message, empty on success.
    std::string Exec(const char* sql);
    // The first column of the first row as text, empty if there is none.
    std::string Text(const char* sql);

private:
    sqlite3* db_ = nullptr;
};

} // namespace testledger
