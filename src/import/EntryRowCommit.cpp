#include "import/EntryRowCommit.h"

#include "dialogs/LedgerWindow.h"
#include "import/RowCheck.h"
#include "platform/widgets/Listbox.h"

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
    if (const std::optional<RowRefusal> refused = FirstRefusedRow(rows, platform::Date::Now()))
        return RefusalMessage(*refused);
    if (ledger.IsEditingRecord()) {
        ledger.RecordPushed();
        if (ledger.IsEditingRecord())
            return QStringLiteral("The record being edited could not be recorded. Nothing was imported.");
    }
    if (rows.count == 0)
        return std::nullopt;

    ImportScope scope(ledger);
    platform::Listbox* entryRow = ledger.lbNewRecord();
    for (std::size_t i = 0; i < rows.count; ++i) {
        const EntryTexts row = rows.row(i);
        ledger.NewRecordPushed(true);
        for (int cell = 0; cell < kEntryCells; ++cell)
            entryRow->SetCell(0, cell, row[std::size_t(cell)]);
        ledger.RecordPushed();
        // The checks above are the entry row's own; should it refuse a row all the same,
        // the rows before it go back out rather than stay as half an import.
        if (entryRow->RowCount() != 0)
            return QStringLiteral("Transaction %1 could not be recorded. Nothing was imported.").arg(i + 1);
    }
    scope.Keep();
    return std::nullopt;
}

} // namespace importer
