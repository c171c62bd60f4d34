#include "register/RegisterRows.h"

#include "register/Register.h"

#include <cmath>
#include <limits>

void RegisterRows::ShowLedger(const std::vector<cRecordPtr>& ledger)
{
    Clear();
    ledger_ = &ledger;
    ledgerRows_ = ledger.size();
    stepStart_.reserve(ledgerRows_ / kStep + 1);
}

void RegisterRows::NoteBalance(std::size_t position, double balance)
{
    // Called for each position in order: the balance before each step's first position.
    if (position % kStep == 0)
        stepStart_.push_back(balanceSoFar_);
    balanceSoFar_ = balance;
    finite_ = finite_ && std::isfinite(balance);
}

void RegisterRows::Clear()
{
    ledger_ = nullptr;
    ledgerRows_ = 0;
    stepStart_.clear();
    stepStart_.shrink_to_fit();
    balanceSoFar_ = 0;
    finite_ = true;
    ownRecords_.clear();
    ownBalances_.clear();
}

int RegisterRows::Add(cRecordPtr rec, std::optional<double> balance)
{
    ownRecords_.push_back(std::move(rec));
    ownBalances_.push_back(balance ? *balance : std::numeric_limits<double>::quiet_NaN());
    return int(ledgerRows_ + ownRecords_.size()) - 1;
}

const cRecord* RegisterRows::RecordOf(int key) const
{
    if (key < 0)
        return nullptr;
    const std::size_t k = std::size_t(key);
    if (k < ledgerRows_)
        return ledger_ && k < ledger_->size() ? (*ledger_)[k].get() : nullptr;
    const std::size_t own = k - ledgerRows_;
    return own < ownRecords_.size() ? ownRecords_[own].get() : nullptr;
}

std::optional<double> RegisterRows::BalanceOf(int key) const
{
    const std::size_t k = std::size_t(key);
    if (k >= ledgerRows_) {
        const double b = ownBalances_[k - ledgerRows_];
        return std::isnan(b) ? std::nullopt : std::optional<double>(b);
    }
    const std::size_t step = k / kStep;
    if (step >= stepStart_.size() || k >= ledger_->size())
        return std::nullopt;
    double balance = stepStart_[step];
    for (std::size_t p = step * kStep; p <= k; ++p)
        if (const cRecord* r = (*ledger_)[p].get())
            balance += r->Amount;
    return balance;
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
        return std::isfinite(rec->Amount);
    case ledger::ColBalance:
        // A balance that overflowed shows "inf"; once it does, every later one does too.
        if (std::size_t(key) < ledgerRows_)
            return finite_;
        return !std::isinf(ownBalances_[std::size_t(key) - ledgerRows_]);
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
    // Only the Balance cell of a row kept apart can lack a balance.
    const bool hasBalance = std::size_t(key) < ledgerRows_ || !std::isnan(ownBalances_[std::size_t(key) - ledgerRows_]);
    switch (ledger::RowAlignment(column, hasBalance)) {
    case ledger::RowAlign::Left:
        return Align::Left;
    case ledger::RowAlign::Right:
        return Align::Right;
    case ledger::RowAlign::None:
        break;
    }
    return Align::Default;
}
