/*
 * Answers the register list's requests for cell text and alignment from an integer row key. Keys
 * below kApart are ledger positions, and such a row reads its record and balance from the ledger
 * each time it is asked. Add stores other records in two parallel vectors and gives back keys from
 * kApart upward, with NaN standing for a row that has no balance. Every cell request first
 * resolves the key through RecordOf. BalanceOf and HasBalance index the vectors unchecked, so they
 * rely on that check having passed.
 */
#include "register/RegisterRows.h"

#include "ledger/Ledger.h"
#include "ledger/Register.h"

#include <cmath>
#include <limits>

int RegisterRows::Add(cRecordPtr rec, std::optional<double> balance)
{
    apartRecords_.push_back(std::move(rec));
    // NaN is the stored form of "no balance". BalanceOf and HasBalance both test for it.
    apartBalances_.push_back(balance ? *balance : std::numeric_limits<double>::quiet_NaN());
    // The first row kept apart gets 1<<30 = 1073741824, the second 1073741825, and so on.
    return kApart + int(apartRecords_.size()) - 1;
}

void RegisterRows::Clear()
{
    apartRecords_.clear();
    apartBalances_.clear();
}

const cRecord* RegisterRows::RecordOf(int key) const
{
    if (key < 0)
        return nullptr;
    // Out-of-range keys on either side give null. Callers turn that into an empty cell or the
    // default alignment.
    if (key < kApart)
        return std::size_t(key) < ledger_.size() ? ledger_[std::size_t(key)].get() : nullptr;
    const std::size_t apart = std::size_t(key - kApart);
    return apart < apartRecords_.size() ? apartRecords_[apart].get() : nullptr;
}

std::optional<double> RegisterRows::BalanceOf(int key) const
{
    // The ledger's balance is read here at request time, so a rebalance shows up without the row
    // being touched.
    if (key < kApart)
        return ledger_.CarriedBalance(std::size_t(key));
    const double b = apartBalances_[std::size_t(key - kApart)];
    return std::isnan(b) ? std::nullopt : std::optional<double>(b);
}

bool RegisterRows::HasBalance(int key) const
{
    // Only a row kept apart can lack a balance.
    return key < kApart || !std::isnan(apartBalances_[std::size_t(key - kApart)]);
}

bool RegisterRows::IsNumberText(int key, int column) const
{
    const cRecord* rec = RecordOf(key);
    if (!rec)
        return false;
    switch (column) {
    case ledger::ColDate:
    case ledger::ColNumber:
        return true;
    case ledger::ColPayment:
    case ledger::ColDeposit:
        // A non-finite amount prints as text such as "inf", which is not digits.
        return std::isfinite(rec->Amount);
    case ledger::ColBalance: {
        // A balance that overflowed shows "inf" or "nan".
        const std::optional<double> balance = BalanceOf(key);
        // A row without a balance has an empty Balance cell, which holds no other text and so
        // counts as number text.
        return !balance || std::isfinite(*balance);
    }
    default:
        return false;
    }
}

QString RegisterRows::CellText(int key, int column) const
{
    const cRecord* rec = RecordOf(key);
    if (!rec)
        return QString();
    if (column == ledger::ColDate) {
        const std::int64_t day = ledger::DayKey(*rec);
        // The cache holds one day. Runs of rows sharing a day reuse one DateText, and it is remade
        // only when the day changes. dayKey_ starts at -1 so that the first date is always made.
        if (day != dayKey_) {
            dayText_ = rec->DateText();
            dayKey_ = day;
        }
        return dayText_;
    }
    if (column != ledger::ColBalance)
        return ledger::RowText(*rec, nullptr, column);
    const std::optional<double> balance = BalanceOf(key);
    return ledger::RowText(*rec, balance ? &*balance : nullptr, column);
}

platform::Listbox::Align RegisterRows::CellAlignment(int key, int column) const
{
    using Align = platform::Listbox::Align;
    if (!RecordOf(key))
        return Align::Default;
    // Whether the Balance cell is aligned depends on whether this row has a balance at all.
    switch (ledger::RowAlignment(column, HasBalance(key))) {
    case ledger::RowAlign::Left:
        return Align::Left;
    case ledger::RowAlign::Right:
        return Align::Right;
    case ledger::RowAlign::None:
        break;
    }
    return Align::Default;
}
