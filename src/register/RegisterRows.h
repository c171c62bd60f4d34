// The register list's rows as the list asks for them: per row only the record and its
// running balance, each cell's text made when the view or code reads it (Listbox::RowSource),
// so a register of a million records holds no texts. The rows keep the records they were
// given, so they show what was filled until the next fill, whatever happens to the ledger's
// array meanwhile.
#pragma once

#include "model/cRecord.h"
#include "platform/widgets/Listbox.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class RegisterRows final : public platform::Listbox::RowSource {
public:
    // Forgets every row; the list must hold none of their keys any more.
    void Clear();
    void Reserve(std::size_t rows);
    // A new row for rec, with a Balance cell when balance is given. Returns its key.
    int Add(cRecordPtr rec, std::optional<double> balance);
    int Count() const { return int(records_.size()); }

    // Whether the cell's text is made of digits and ",./-" alone (a date, a check number,
    // an amount or a balance), so that a search for any other text can pass it unmade.
    bool IsNumberText(int key, int column) const;

    QString CellText(int key, int column) const override;
    platform::Listbox::Align CellAlignment(int key, int column) const override;

private:
    std::vector<cRecordPtr> records_;
    std::vector<double> balances_; // NaN: no Balance cell (a sum of finite amounts is never NaN)
    // Neighbouring rows mostly share a day: its text is made once.
    mutable std::int64_t dayKey_ = -1;
    mutable QString dayText_;
};
