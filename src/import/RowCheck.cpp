#include "import/RowCheck.h"

#include "entry/EntryRules.h"

namespace importer {

std::optional<RowRefusal> FirstRefusedRow(const RowSource& rows, const platform::Date& now)
{
    for (std::size_t i = 0; i < rows.count; ++i) {
        const EntryTexts row = rows.row(i);
        const int cell =
            entry::RefusedCell(row[ledger::ColDate], row[ledger::ColPayment], row[ledger::ColDeposit], now);
        if (cell >= 0)
            return RowRefusal{int(i) + 1, cell, row[std::size_t(cell)]};
    }
    return std::nullopt;
}

std::optional<RowRefusal> FirstRefusedRow(const std::vector<EntryTexts>& rows, const platform::Date& now)
{
    return FirstRefusedRow(RowsOf(rows), now);
}

RowRecords ReadRows(const RowSource& rows, const platform::Date& now)
{
    RowRecords read;
    read.records.reserve(rows.count);
    for (std::size_t i = 0; i < rows.count; ++i) {
        const EntryTexts row = rows.row(i);
        auto rec = std::make_shared<cRecord>();
        if (const int cell = entry::ReadEntryRow(row, now, *rec); cell >= 0) {
            read.records = {};
            read.refused = RowRefusal{int(i) + 1, cell, row[std::size_t(cell)]};
            break;
        }
        read.records.push_back(std::move(rec));
    }
    return read;
}

QString Excerpt(QStringView text, qsizetype chars)
{
    if (text.size() <= chars)
        return text.toString();
    qsizetype cut = chars;
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut).toString() + QChar(0x2026);
}

QString QuoteRefused(QStringView text) { return u'"' + Excerpt(text) + u'"'; }

QString RefusalMessage(const RowRefusal& refusal)
{
    const QString what = refusal.cell == ledger::ColDate ? QStringLiteral("a date") : QStringLiteral("an amount");
    return QStringLiteral("Transaction %1 has %2 that cannot be read: %3. Nothing was imported.")
        .arg(refusal.transaction)
        .arg(what, QuoteRefused(refusal.text));
}

} // namespace importer
