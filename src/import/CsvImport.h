// The CSV wizard's reading of a comma- or tab-separated text: its lines, its fields with
// their quotes, the seven column mappings and the entry-row texts that each line gives.
#pragma once

#include "import/ImportText.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace csv {

// The targets of the mapping, in the order the pop-ups are filled, preset and tested;
// target k fills entry-row cell k.
enum Target {
    Date = ledger::ColDate,
    Check = ledger::ColNumber,
    Payee = ledger::ColPayee,
    Category = ledger::ColCategory,
    Memo = ledger::ColMemo,
    Payment = ledger::ColPayment,
    Deposit = ledger::ColDeposit,
};
constexpr int kTargets = importer::kEntryCells;

struct TargetCaptions {
    const char* label;   // beside the target's pop-up
    const char* heading; // of the target's preview column
};
inline constexpr std::array<TargetCaptions, kTargets> kTargetCaptions{{
    {"Date", "Date"},
    {"Check #", "Check"},
    {"Payee", "Payee"},
    {"Category", "Category"},
    {"Memo", "Memo"},
    {"Payment", "Payment"},
    {"Deposit", "Deposit"},
}};

// The field position read for each target, -1 while its pop-up has no selection.
using Mapping = std::array<int, kTargets>;

// The lines of the file text: LF becomes CR, each CR CR pair one CR, each tab ",", then
// the text is cut at CR. Leading blank lines are dropped so that line 0, which names the
// columns, has fields; other blank lines stay (the preview and the import skip them).
QStringList CsvLines(const QString& text);

// Commas between double quotes become "***comma***" and the quotes go, but for a doubled
// quote inside quotes, which stands for one quote of the text; an unclosed quote protects
// the commas to the end of the line.
QString HandleQuotes(const QString& line);
// Every "***comma***" back to ",".
QString HandleComma(const QString& text);

// The items of every pop-up: the fields of line 0, trimmed, without their quotes.
QStringList ColumnChoices(const QStringList& lines);
// Target k maps field k while there are more than k choices; the rest map nothing.
Mapping PresetMapping(int choiceCount);
bool IsComplete(const Mapping& mapping);

// The preview rows: lines 0 to 6 (1 to 6 with the header box ticked), blank ones skipped.
// Nothing while the mapping is incomplete (the preview then keeps what it shows).
std::optional<std::vector<importer::EntryTexts>> PreviewRows(const QStringList& lines, const Mapping& mapping,
                                                             bool includesHeaderRow);
// The rows to commit through the entry row, one per non-blank line from line 0 (line 1
// with the header box ticked) on: the date field trimmed, the others as they stand,
// payment and deposit without their first "$" (the preview keeps it). A field past the
// end of its line, or of a target that maps nothing, reads as empty.
std::vector<importer::EntryTexts> ImportRows(const QStringList& lines, const Mapping& mapping,
                                             bool includesHeaderRow);

} // namespace csv
