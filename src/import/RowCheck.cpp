#include "import/RowCheck.h"

#include "entry/EntryRules.h"

namespace importer {

std::optional<RowRefusal> FirstRefusedRow(const std::vector<EntryTexts>& rows, const platform::Date& now)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EntryTexts& row = rows[i];
        const int cell =
            entry::RefusedCell(row[ledger::ColDate], row[ledger::ColPayment], row[ledger::ColDeposit], now);
        if (cell >= 0)
            return RowRefusal{int(i) + 1, cell, row[std::size_t(cell)]};
    }
    return std::nullopt;
}

QString QuoteRefused(QStringView text)
{
    if (text.size() <= kQuotedChars)
        return u'"' + text.toString() + u'"';
    qsizetype cut = kQuotedChars;
    if (text[cut - 1].isHighSurrogate()) // never half a character
        --cut;
    return u'"' + text.left(cut).toString() + QStringLiteral(u"\u2026\"");
}

QString RefusalMessage(const RowRefusal& refusal)
{
    const QString what = refusal.cell == ledger::ColDate ? QStringLiteral("a date") : QStringLiteral("an amount");
    return QStringLiteral("Transaction %1 has %2 that cannot be read: %3. Nothing was imported.")
        .arg(refusal.transaction)
        .arg(what, QuoteRefused(refusal.text));
}

} // namespace importer
