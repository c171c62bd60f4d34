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
// noEdit false opens the date cell of each fresh row, as New Record does. Returns the
// message to show when nothing was imported, none when every row went in.
std::optional<QString> CommitThroughEntryRow(LedgerWindow& ledger, const std::vector<EntryTexts>& rows, bool noEdit);

} // namespace importer
