#include "import/RowCheck.h"

#include "entry/EntryRules.h"

namespace importer {

std::optional<RowRefusal> FirstRefusedRow(const std::vector<EntryTexts>& rows, const platform::Date& now)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EntryTexts& row = rows[i];
        if (!entry::ParseEntryDate(row[CellDate], now))
            return RowRefusal{int(i) + 1, CellDate, row[CellDate]};
    }
    return std::nullopt;
}

QString RefusalMessage(const RowRefusal& refusal)
{
    const QString what = refusal.cell == CellDate ? QStringLiteral("a date") : QStringLiteral("an amount");
    return QStringLiteral("Transaction %1 has %2 that cannot be read: \"%3\". Nothing was imported.")
        .arg(refusal.transaction)
        .arg(what, refusal.text);
}

} // namespace importer
