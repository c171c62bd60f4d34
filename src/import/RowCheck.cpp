/*
 * Checks and reads the rows an import would type into the entry row, all or nothing.
 * FirstRefusedRow only tests each row with entry::RefusedCell, while ReadRows makes every record
 * with entry::ReadEntryRow and drops them all at the first refusal. Both ask the RowSource for one
 * row at a time and report a refusal as a RowRefusal, which RefusalMessage turns into text.
 */
#include "import/RowCheck.h"
#include "platform/Text.h"

#include "entry/EntryRules.h"
#include "model/RecordBlocks.h"
#include "model/TextInterner.h"
#include "platform/Memory.h"

#include <QFileInfo>

namespace importer {

std::optional<RowRefusal> FirstRefusedRow(const RowSource& rows, const platform::Date& now)
{
    for (std::size_t i = 0; i < rows.count; ++i) {
        const EntryTexts row = rows.row(i);
        const int cell =
            entry::RefusedCell(row[ledger::ColDate], row[ledger::ColPayment], row[ledger::ColDeposit], now);
        if (cell >= 0)
            return RowRefusal{int(i) + 1, cell, row[std::size_t(cell)], rows.line ? rows.line(i) : 0};
    }
    return std::nullopt;
}

std::optional<RowRefusal> FirstRefusedRow(const std::vector<EntryTexts>& rows, const platform::Date& now)
{
    return FirstRefusedRow(RowsOf(rows), now);
}

RowRecords ReadRows(const RowSource& rows, const platform::Date& now)
{
    // As a ledger file's open makes its records: in blocks, into an array made at its
    // final size, the payees and categories that repeat shared.
    RowRecords read;
    read.records.reserve(rows.count);
    // The array is reserved at rows.count before any push_back, so filling it never moves it.
    platform::PrepareForFilling(read.records.data(), rows.count * sizeof(cRecordPtr));
    RecordBlocks made(rows.count);
    TextInterner payees, categories;
    for (std::size_t i = 0; i < rows.count; ++i) {
        const EntryTexts row = rows.row(i);
        cRecordPtr rec = made.Next();
        // The record is filled in place; on a refusal it is left unused in its block.
        if (const int cell = entry::ReadEntryRow(row, now, *rec); cell >= 0) {
            read.records = {};
            read.refused = RowRefusal{int(i) + 1, cell, row[std::size_t(cell)], rows.line ? rows.line(i) : 0};
            break;
        }
        // Payees and categories have separate interners, so each text that repeats is kept once.
        rec->Payee = payees.From(rec->Payee);
        rec->Category = categories.From(rec->Category);
        read.records.push_back(std::move(rec));
    }
    return read;
}

QString RefusalMessage(const RowRefusal& refusal)
{
    // Any cell other than the date is one of the amount cells.
    const QString what = refusal.cell == ledger::ColDate ? QStringLiteral("a date") : QStringLiteral("an amount");
    const QString which = refusal.line > 0
        ? QStringLiteral("Transaction %1 (line %2)").arg(refusal.transaction).arg(refusal.line)
        : QStringLiteral("Transaction %1").arg(refusal.transaction);
    return QStringLiteral("%1 has %2 that cannot be read: %3. Nothing was imported.")
        .arg(which, what, platform::QuotedExcerpt(refusal.text));
}

QString NothingFoundMessage(const QString& path, const QString& account)
{
    const QString file = platform::QuotedExcerpt(QFileInfo(path).fileName());
    // An empty account name gives the message that names only the file.
    if (account.isEmpty())
        return QStringLiteral("No transaction was found in %1. Nothing was imported.").arg(file);
    return QStringLiteral("No transaction was found in the account %1 of %2. Nothing was imported.")
        .arg(platform::QuotedExcerpt(account), file);
}

} // namespace importer
