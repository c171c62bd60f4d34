/*
 * Helpers that build dated records, read and write whole files, cap the process's file size for
 * one scope, find and copy the sample files, and open a second raw SQLite connection.
 * FileSizeLimit saves the soft limit and the SIGXFSZ handler in its constructor and puts both back
 * in its destructor. RawDb keeps one connection for its lifetime and turns each call's result or
 * error into a std::string.
 */
#include "LedgerFixtures.h"

#include <QFile>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>

namespace testledger {

platform::Date Day(int y, int m, int d, int h, int mi, int s) { return platform::Date::FromFields(y, m, d, h, mi, s); }

cRecordPtr MakeRecord(std::optional<platform::Date> date, QString payee, double amount, std::int64_t check,
                      QString category, QString memo, std::int64_t index)
{
    auto r = std::make_shared<cRecord>();
    r->txDate = date;
    r->Payee = std::move(payee);
    r->Amount = amount;
    r->CheckNumber = check;
    r->Category = std::move(category);
    r->Memo = std::move(memo);
    r->index = index;
    return r;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // Open failure gives the marker, so tests can tell an absent file from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Short-circuits, so it is true only when the open, the full-length write and the flush all
    // succeed.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    oldLimit_ = limit.rlim_cur;
    // SIGXFSZ is ignored before the limit drops, so an oversized write fails with EFBIG instead of
    // ending the process.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // limit back.
    limit.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    // Current limits are read again so the hard limit is kept unchanged when the soft limit is
    // restored.
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldLimit_;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler_);
}

QString TestData(const char* name) { return QStringLiteral(CORVALE_TEST_DATA "/") + QString::fromUtf8(name); }

bool CopyTestData(const char* name, const QString& target)
{
    // QFile::copy does not overwrite an existing target, so the old file is removed first.
    QFile::remove(target);
    // Sets the copy to owner read and write, whatever mode the sample has.
    return QFile::copy(TestData(name), target) && QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

RawDb::RawDb(const QString& path) { sqlite3_open(QFile::encodeName(path).constData(), &db_); }

RawDb::~RawDb() { sqlite3_close(db_); }

std::string RawDb::Exec(const char* sql)
{
    char* err = nullptr;
    // Runs every statement in sql. Any message SQLite allocates is copied and then freed.
    sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    std::string msg = err ? err : "";
    sqlite3_free(err);
    return msg;
}

std::string RawDb::Text(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    std::string out;
    // Only the first row of the first statement is read. A NULL first column leaves the result
    // empty.
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
        && sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
}

} // namespace testledger
