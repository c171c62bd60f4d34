#include "register/RegisterRows.h"

#include "register/Register.h"

#include <cmath>
#include <limits>

void RegisterRows::Clear()
{
    records_.clear();
    balances_.clear();
    records_.shrink_to_fit();
    balances_.shrink_to_fit();
}

void RegisterRows::Reserve(std::size_t rows)
{
    records_.reserve(rows);
    balances_.reserve(rows);
}

int RegisterRows::Add(cRecordPtr rec, std::optional<double> balance)
{
    records_.push_back(std::move(rec));
    balances_.push_back(balance ? *balance : std::numeric_limits<double>::quiet_NaN());
    return int(records_.size()) - 1;
}

bool RegisterRows::IsNumberText(int key, int column) const
{
    if (key < 0 || key >= Count() || !records_[std::size_t(key)])
        return false;
    switch (column) {
    case ledger::ColDate:
    case ledger::ColNumber:
        return true;
    case ledger::ColPayment:
    case ledger::ColDeposit:
        return std::isfinite(records_[std::size_t(key)]->Amount);
    case ledger::ColBalance:
        return !std::isinf(balances_[std::size_t(key)]); // none (NaN) is empty
    default:
        return false;
    }
}

QString RegisterRows::CellText(int key, int column) const
{
    if (key < 0 || key >= Count() || !records_[std::size_t(key)])
        return QString();
    const cRecord& rec = *records_[std::size_t(key)];
    if (column == ledger::ColDate) {
        const std::int64_t day = ledger::DayKey(rec);
        if (day != dayKey_) {
            dayText_ = rec.DateText();
            dayKey_ = day;
        }
        return dayText_;
    }
    const double balance = balances_[std::size_t(key)];
    return ledger::RowText(rec, std::isnan(balance) ? nullptr : &balance, column);
}

platform::Listbox::Align RegisterRows::CellAlignment(int key, int column) const
{
    using Align = platform::Listbox::Align;
    if (key < 0 || key >= Count())
        return Align::Default;
    switch (ledger::RowAlignment(column, !std::isnan(balances_[std::size_t(key)]))) {
    case ledger::RowAlign::Left:
        return Align::Left;
    case ledger::RowAlign::Right:
        return Align::Right;
    case ledger::RowAlign::None:
        break;
    }
    return Align::Default;
}
