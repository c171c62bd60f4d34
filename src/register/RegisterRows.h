// The register list's rows as the list asks for them (Listbox::RowSource): each cell's text is
// made when the view or code reads it, so a register of a million records holds no texts. A
// row of the ledger is keyed by its position and reads its record and running balance from the
// ledger as they stand, so it never shows a change late. Rows for other records (one not at
// its place in the ledger, one without a balance) keep their record and balance themselves.
#pragma once

#include "model/cRecord.h"
#include "platform/widgets/Listbox.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ledger {
class Ledger;
}

class RegisterRows final : public platform::Listbox::RowSource {
public:
    explicit RegisterRows(const ledger::Ledger& ledger) : ledger_(ledger) {}

    // The key of the row of the ledger's position.
    static int LedgerKey(std::size_t position) { return int(position); }
    // A row for rec kept apart from the ledger's, with a Balance cell when balance is given.
    // Returns its key.
    int Add(cRecordPtr rec, std::optional<double> balance);
    // Forgets the rows kept apart; the list must hold none of their keys any more.
    void Clear();

    // Whether the cell's text is made of digits and ",./-" alone (a date, a check number,
    // an amount or a balance), so that a search for any other text can pass it unmade.
    bool IsNumberText(int key, int column) const;

    QString CellText(int key, int column) const override;
    platform::Listbox::Align CellAlignment(int key, int column) const override;

private:
    // Keys of rows kept apart start here, beyond any ledger's positions.
    static constexpr int kApart = 1 << 30;

    const cRecord* RecordOf(int key) const;
    // The balance of a row, or none.
    std::optional<double> BalanceOf(int key) const;
    bool HasBalance(int key) const;

    const ledger::Ledger& ledger_;
    std::vector<cRecordPtr> apartRecords_;
    std::vector<double> apartBalances_; // NaN: no Balance cell (a sum of finite amounts is never NaN)
    // Neighbouring rows mostly share a day: its text is made once.
    mutable std::int64_t dayKey_ = -1;
    mutable QString dayText_;
};
