#include "entry/EntryRules.h"

#include "entry/Completion.h"

#include "ledger/Register.h"
#include "model/Module1.h"
#include "platform/Text.h"

#include <QStringList>

namespace entry {

bool HasThreeDateParts(const QString& text)
{
    return text.split(u'/').size() == 3;
}

std::optional<platform::Date> ParseEntryDate(const QString& text, const platform::Date& now)
{
    if (!HasThreeDateParts(text))
        return std::nullopt;
    const std::optional<platform::DateFields> f = platform::SplitMonthDayYear(text, platform::YearRule::TwoDigitsNearest);
    return platform::Date::CalendarDateAt(f->year, f->month, f->day, now);
}

bool IsEntryAmount(const QString& text) { return platform::IsAmountText(text); }

int RefusedCell(const QString& dateText, const QString& paymentText, const QString& depositText,
                const platform::Date& now)
{
    if (!ParseEntryDate(dateText, now))
        return ColDate;
    if (!IsEntryAmount(paymentText))
        return ColPayment;
    if (!IsEntryAmount(depositText))
        return ColDeposit;
    return -1;
}

double EntryAmount(const QString& paymentText, const QString& depositText)
{
    const double payment = Module1::Val2(paymentText);
    if (payment != 0)
        return -payment;
    return Module1::Val2(depositText);
}

std::int64_t EntryCheckNumber(const QString& text)
{
    return platform::ValInt(text);
}

AmountCells AmountCellsFor(double amount)
{
    if (amount < 0)
        return {Module1::formatMoney(-amount), QString()};
    return {QString(), Module1::formatMoney(amount)};
}

bool NewRecordNeedsResort(const std::vector<cRecordPtr>& records, const platform::Date& date)
{
    // Compared by day: a new record has the largest index, so a sort would put it after
    // every record of its own day anyway, and an append gives the same register.
    if (records.empty() || !records.back())
        return false;
    return ledger::DayKey(*records.back()) > ledger::DayKey(date);
}

TextRange DayDigits(const QString& dateText)
{
    const qsizetype first = dateText.indexOf(u'/');
    if (first < 0)
        return {};
    qsizetype second = dateText.indexOf(u'/', first + 1);
    if (second < 0)
        second = dateText.size();
    return {int(first + 1), int(second - first - 1)};
}

} // namespace entry
