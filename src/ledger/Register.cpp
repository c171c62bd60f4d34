/*
 * Puts records into register order, tests that order, and maps a record or a column to what a
 * register row shows. SortRegister and CompareDateIndex both move dates to midnight before
 * comparing, so sorting and checking agree on day keys. RowOf relies on each index matching its
 * position when no range is shown.
 */
#include "ledger/Register.h"

#include "model/Module1.h"
#include "platform/Text.h"

#include <algorithm>
#include <stdexcept>

namespace ledger {

namespace {

// Compares without subtracting, so keys far apart cannot overflow.
int Sign(std::int64_t a, std::int64_t b) { return a > b ? 1 : (a < b ? -1 : 0); }

std::int64_t SecondsOf(const cRecord& r) { return DateOf(r).TotalSeconds(); }

// Drops the time of day in place, as the register's comparator does.
void ToMidnight(cRecord& r)
{
    // Writes only when the time is not already midnight.
    if (r.txDate && (r.txDate->Hour() != 0 || r.txDate->Minute() != 0 || r.txDate->Second() != 0))
        r.txDate->SetTime(0, 0, 0);
}

} // namespace

// ---- Comparators

int CompareDateIndex(cRecord& a, cRecord& b)
{
    // Both records are changed before comparing, even when the answer turns out to be 0.
    ToMidnight(a);
    ToMidnight(b);
    const int byDay = Sign(DayKey(a), DayKey(b));
    if (byDay != 0)
        return byDay;
    return Sign(a.index, b.index);
}

int CompareDate(const cRecord& a, const cRecord& b)
{
    // Nothing sorts undated records with this; counting them as the undated day at least
    // keeps the answer consistent with the register's order.
    return Sign(SecondsOf(a), SecondsOf(b));
}

int CompareDateCat(const cRecord& a, const cRecord& b)
{
    // Two undated records compare by category. An undated and a dated one compare by date, the
    // undated one counting as 1899, and that answer is returned even when it is 0.
    if (a.txDate && b.txDate) {
        const int byDate = CompareDate(a, b);
        if (byDate != 0)
            return byDate;
    } else if (a.txDate || b.txDate) {
        return CompareDate(a, b);
    }
    return platform::CompareNoCase(a.Category, b.Category);
}

int CompareCategory(const cRecord& a, const cRecord& b) { return platform::CompareNoCase(a.Category, b.Category); }

int CompareCatDate(const cRecord& a, const cRecord& b)
{
    const int byCategory = CompareCategory(a, b);
    if (byCategory != 0)
        return byCategory;
    return CompareDate(a, b);
}

// ---- Register order

void SortRegister(std::vector<cRecordPtr>& records)
{
    // Every record takes part in some comparison once there are two, and the comparator
    // leaves each compared date at midnight; doing that once up front lets the sort
    // compare plain keys.
    if (records.size() < 2)
        return;
    // A ledger is mostly in order already (a save writes it so): one pass finds out.
    bool ordered = true;
    std::int64_t lastDay = 0, lastIndex = 0;
    for (std::size_t p = 0; p < records.size(); ++p) {
        cRecord* rec = records[p].get();
        // Thrown during the first pass, before anything moves, though the dates already passed are
        // left at midnight.
        if (!rec)
            throw std::runtime_error("missing record");
        ToMidnight(*rec);
        const std::int64_t day = DayKey(*rec);
        // Equal days with a falling index also break the order: day 20240301 with index 7 followed
        // by index 4.
        if (p > 0 && (day < lastDay || (day == lastDay && rec->index < lastIndex)))
            ordered = false;
        lastDay = day;
        lastIndex = rec->index;
    }
    if (ordered)
        return;
    // Each record's keys are worked out once, so the comparator reads plain numbers.
    struct Keyed {
        std::int64_t day;
        std::int64_t index;
        cRecordPtr rec;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    for (cRecordPtr& rec : records)
        keyed.push_back({DayKey(*rec), rec->index, std::move(rec)});
    // Stable, so records equal in both day and index keep their current order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.day != b.day ? a.day < b.day : a.index < b.index; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        records[i] = std::move(keyed[i].rec);
}

bool InRegisterOrder(const std::vector<cRecordPtr>& records)
{
    std::int64_t lastDay = 0;
    for (std::size_t p = 0; p < records.size(); ++p) {
        const cRecord* rec = records[p].get();
        // Index must equal position, so a falling index is caught here without comparing indexes.
        if (!rec || rec->index != std::int64_t(p))
            return false;
        const std::int64_t day = DayKey(*rec);
        if (p > 0 && day < lastDay)
            return false;
        lastDay = day;
    }
    return true;
}

void Renumber(std::vector<cRecordPtr>& records)
{
    // Missing records are skipped.
    for (std::size_t p = 0; p < records.size(); ++p)
        if (records[p])
            records[p]->index = std::int64_t(p);
}

// ---- Balance Today

QString BalanceTodayText(double balance) { return QStringLiteral("$") + Module1::formatMoney(balance); }

// ---- Register rows

QString RowText(const cRecord& rec, const double* balance, int column)
{
    switch (column) {
    case ColDate:
        return rec.DateText();
    case ColNumber:
        // A check number of 0 or below shows an empty cell.
        return rec.CheckNumber > 0 ? QString::number(rec.CheckNumber) : QString();
    case ColPayee:
        return rec.Payee;
    case ColCategory:
        return rec.Category;
    case ColMemo:
        return rec.Memo;
    case ColPayment:
        // A payment is shown negated: -12.5 goes through formatMoney(12.5). An amount of 0 counts
        // as a deposit.
        return rec.Amount < 0 ? Module1::formatMoney(-rec.Amount) : QString();
    case ColDeposit:
        return rec.Amount < 0 ? QString() : Module1::formatMoney(rec.Amount);
    case ColBalance:
        return balance ? Module1::formatMoney(*balance) : QString();
    default:
        return QString();
    }
}

RowAlign RowAlignment(int column, bool hasBalance)
{
    switch (column) {
    case ColPayee:
    case ColCategory:
    case ColMemo:
        return RowAlign::Left;
    case ColDate:
    case ColNumber:
    case ColPayment:
    case ColDeposit:
        return RowAlign::Right;
    case ColBalance:
        return hasBalance ? RowAlign::Right : RowAlign::None;
    default:
        return RowAlign::None;
    }
}

// ---- What the register shows

int RegisterView::RowOf(const std::vector<cRecordPtr>& records, const cRecord& rec) const
{
    if (!range_)
        return rec.index >= 0 && rec.index < std::int64_t(records.size()) ? int(rec.index) : -1;
    int row = -1;
    // Counts the shown records up to rec: with A in range, B out and C in, C is row 1 and B gets
    // -1. Missing records are passed over.
    for (const cRecordPtr& r : records) {
        if (!r)
            continue;
        const bool shown = InRange(*r, *range_);
        if (shown)
            ++row;
        if (r.get() == &rec)
            return shown ? row : -1;
    }
    return -1;
}

} // namespace ledger
