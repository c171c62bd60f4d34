// The register list's rows as the list asks for them (Listbox::RowSource): each cell's text is
// made when the view or code reads it, so a register of a million records holds no texts.
// A row of the ledger is its position in the window's array of records; its running balance
// is summed when asked from the balance noted every 64 records, the same additions in the same
// order as the fill made, so it is the fill's exact balance. Rows for other records (an
// appended record, the rows a report writes) keep their record and balance themselves.
#pragma once

#include "model/cRecord.h"
#include "platform/widgets/Listbox.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class RegisterRows final : public platform::Listbox::RowSource {
public:
    // Rows of ledger from now on (the array lives as long as the rows): its balances are
    // noted with NoteBalance, position by position. Forgets every row made before.
    void ShowLedger(const std::vector<cRecordPtr>& ledger);
    // The exact running balance through position of the ledger being shown.
    void NoteBalance(std::size_t position, double balance);
    // Forgets every row; the list must hold none of their keys any more.
    void Clear();
    // A row for rec kept apart from the ledger's, with a Balance cell when balance is given.
    // Returns its key.
    int Add(cRecordPtr rec, std::optional<double> balance);

    // Whether the cell's text is made of digits and ",./-" alone (a date, a check number,
    // an amount or a balance), so that a search for any other text can pass it unmade.
    bool IsNumberText(int key, int column) const;

    QString CellText(int key, int column) const override;
    platform::Listbox::Align CellAlignment(int key, int column) const override;

private:
    static constexpr std::size_t kStep = 64;

    const cRecord* RecordOf(int key) const;
    // The balance of a row, or none.
    std::optional<double> BalanceOf(int key) const;

    const std::vector<cRecordPtr>* ledger_ = nullptr;
    std::size_t ledgerRows_ = 0;    // keys below this are ledger positions
    std::vector<double> stepStart_; // balance before position k * kStep
    double balanceSoFar_ = 0;       // through the last noted position
    bool finite_ = true;            // every balance noted is finite
    std::vector<cRecordPtr> ownRecords_;
    std::vector<double> ownBalances_; // NaN: no Balance cell (a sum of finite amounts is never NaN)
    // Neighbouring rows mostly share a day: its text is made once.
    mutable std::int64_t dayKey_ = -1;
    mutable QString dayText_;
};
