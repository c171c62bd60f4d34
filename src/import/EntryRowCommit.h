// Commits an importer's rows through the entry row of a ledger window, as typed ones go
// (a fresh row, its cells, Record), so they get the same checks, order and dirty flag.
#pragma once

#include "import/ImportText.h"

#include <QString>
#include <optional>
#include <vector>

class LedgerWindow;

namespace importer {

// All or nothing: every row is checked by the entry row's rules before the first is
// committed, and a row refused on the way takes the others back out. An edit left open
// in the entry row is recorded first, as Record would, so what was typed into it stays.
// Each fresh row is opened without a cell editor: the cells are written and recorded at
// once, and an editor made and dropped per row would only pile up widget events until
// the import ends. Returns the message to show when nothing was imported, none when
// every row went in.
std::optional<QString> CommitThroughEntryRow(LedgerWindow& ledger, const RowSource& rows);
std::optional<QString> CommitThroughEntryRow(LedgerWindow& ledger, const std::vector<EntryTexts>& rows);

} // namespace importer
