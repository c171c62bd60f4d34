// Commits an importer's rows as the entry row of a ledger window commits typed ones (its
// cells read as Record reads them), so they get the same checks, order and dirty flag.
#pragma once

#include "import/ImportText.h"

#include <QString>
#include <optional>
#include <vector>

class LedgerWindow;

namespace importer {

// All or nothing: every row is read as Record reads the entry row before the first is
// committed, so one refused row leaves the ledger as it was. An edit left open in the
// entry row is recorded first, as Record would, so what was typed into it stays. The
// records then go in at once, in order, as Record appends them: the entry row is not
// opened and closed per row, which cost more than all the rest of an import, and ends
// as the last Record would leave it. Returns the message to show when nothing was
// imported, none when every row went in.
std::optional<QString> CommitThroughEntryRow(LedgerWindow& ledger, const RowSource& rows);
std::optional<QString> CommitThroughEntryRow(LedgerWindow& ledger, const std::vector<EntryTexts>& rows);

} // namespace importer
