/*
 * Every row is read before anything changes, so a refused row returns its message untouched; an
 * open edit is then recorded, and only then are all records appended inside one import scope.
 */
#include "import/EntryRowCommit.h"

#include "dialogs/LedgerWindow.h"
#include "import/RowCheck.h"

namespace importer {
namespace {

// Ends the ledger's import: kept when commit() was reached, taken back otherwise (an
// error thrown half-way included).
class ImportScope {
public:
    explicit ImportScope(LedgerWindow& ledger) : ledger_(ledger) { ledger_.BeginImport(); }
    ~ImportScope() { ledger_.EndImport(kept_); }
    ImportScope(const ImportScope&) = delete;
    ImportScope& operator=(const ImportScope&) = delete;
    void Keep() { kept_ = true; }

private:
    LedgerWindow& ledger_;
    bool kept_ = false;
};

} // namespace

std::optional<QString> CommitThroughEntryRow(LedgerWindow& ledger, const std::vector<EntryTexts>& rows)
{
    return CommitThroughEntryRow(ledger, RowsOf(rows));
}

std::optional<QString> CommitThroughEntryRow(LedgerWindow& ledger, const RowSource& rows)
{
    RowRecords read = ReadRows(rows, platform::Date::Now());
    if (read.refused)
        return RefusalMessage(*read.refused);
    // If the edit is still open after RecordPushed, recording it failed; importing anyway would
    // lose what was typed.
    if (ledger.IsEditingRecord()) {
        ledger.RecordPushed();
        if (ledger.IsEditingRecord())
            return QStringLiteral("The record being edited could not be recorded. Nothing was imported.");
    }
    if (read.records.empty())
        return std::nullopt;

    // Should RecordImported throw, Keep is never reached and the scope's destructor ends the
    // import with false.
    ImportScope scope(ledger);
    ledger.RecordImported(std::move(read.records));
    scope.Keep();
    return std::nullopt;
}

} // namespace importer
