/*
 * Turns the entry row's cell texts into a record's fields and decides whether committing a record
 * needs a re-sort. CheckRow checks the date, the payment and the deposit in that order and hands
 * back the parsed date. RefusedCell discards that date, while ReadEntryRow stores it along with
 * the trimmed texts, the check number and the amount. The re-sort checks compare the day keys of
 * the ledger's last record and the new records.
 */
#include "entry/EntryRules.h"

#include "entry/Completion.h"

#include "ledger/DateRange.h"
#include "model/Module1.h"
#include "platform/Text.h"

#include <QStringList>

namespace entry {

// "1/2/2024" passes; "1/2" and "1/2/3/4" do not.
bool HasThreeDateParts(const QString& text)
{
    // Two slashes make three parts; counted, as an import checks a date per transaction.
    return text.count(u'/') == 2;
}

std::optional<platform::Date> ParseEntryDate(const QString& text, const platform::Date& now)
{
    if (!HasThreeDateParts(text))
        return std::nullopt;
    const std::optional<platform::DateFields> f =
        platform::SplitMonthDayYear(text, platform::YearRule::TwoDigitsNearest, platform::YearEnd::TimeOfDay);
    return platform::Date::CalendarDateAt(f->year, f->month, f->day, now);
}

bool IsEntryAmount(const QString& text) { return platform::IsAmountText(text); }

namespace {

// RefusedCell, keeping the date it reads.
int CheckRow(const QString& dateText, const QString& paymentText, const QString& depositText, const platform::Date& now,
             std::optional<platform::Date>& date)
{
    // The first cell that fails is returned, so a row bad in both its date and its payment reports
    // ColDate; date is left set for the caller.
    date = ParseEntryDate(dateText, now);
    if (!date)
        return ColDate;
    if (!IsEntryAmount(paymentText))
        return ColPayment;
    if (!IsEntryAmount(depositText))
        return ColDeposit;
    return -1;
}

} // namespace

int RefusedCell(const QString& dateText, const QString& paymentText, const QString& depositText,
                const platform::Date& now)
{
    std::optional<platform::Date> date;
    return CheckRow(dateText, paymentText, depositText, now, date);
}

int ReadEntryRow(const std::array<QString, 7>& cells, const platform::Date& now, cRecord& rec)
{
    std::optional<platform::Date> date;
    if (const int refused = CheckRow(cells[ColDate], cells[ColPayment], cells[ColDeposit], now, date); refused >= 0)
        return refused;
    // Reached only when every check passed, so date holds a value; rec's index is not touched.
    rec.txDate = date;
    rec.CheckNumber = EntryCheckNumber(cells[ColNumber]);
    rec.Payee = cells[ColPayee].trimmed();
    rec.Category = cells[ColCategory].trimmed();
    rec.Memo = cells[ColMemo].trimmed();
    rec.Amount = EntryAmount(cells[ColPayment], cells[ColDeposit]);
    return -1;
}

double EntryAmount(const QString& paymentText, const QString& depositText)
{
    // Payment "5" gives -5 whatever the deposit holds; payment "0" with deposit "7" gives 7.
    const double payment = Module1::Val2(paymentText);
    if (payment != 0)
        return -payment;
    return Module1::Val2(depositText);
}

std::int64_t EntryCheckNumber(const QString& text) { return platform::ValInt(text); }

AmountCells AmountCellsFor(double amount)
{
    // An amount of -12.5 writes 12.5 in the payment cell and leaves the deposit empty; 0 counts as
    // a deposit.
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
    // Equal days give false, so a record of the last record's day is appended.
    return ledger::DayKey(*records.back()) > ledger::DayKey(date);
}

bool NewRecordsNeedResort(const std::vector<cRecordPtr>& records, const std::vector<cRecordPtr>& added)
{
    const cRecord* last = records.empty() ? nullptr : records.back().get();
    // Each added record is compared with the one before it, and the first with the ledger's last.
    // A null record sets last to null, so the record after it is not compared.
    for (const cRecordPtr& rec : added) {
        if (last && rec && ledger::DayKey(*last) > ledger::DayKey(*rec))
            return true;
        last = rec.get();
    }
    return false;
}

TextRange DayDigits(const QString& dateText)
{
    const qsizetype first = dateText.indexOf(u'/');
    if (first < 0)
        return {};
    qsizetype second = dateText.indexOf(u'/', first + 1);
    if (second < 0)
        second = dateText.size();
    // "11/5/2024" has slashes at 2 and 4, giving start 3 and length 1. With no second slash the
    // day runs to the end of the text; with no slash at all the range is empty.
    return {int(first + 1), int(second - first - 1)};
}

} // namespace entry
