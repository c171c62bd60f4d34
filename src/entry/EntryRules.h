// The rules by which the entry row's cell texts become a record: the date text,
// the amount from the payment and deposit cells, the check number, and where a
// committed record goes in the register. No widgets, so they are tested directly.
#pragma once

#include "model/cRecord.h"
#include "platform/Date.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace entry {

// A date cell splits at "/" into exactly three parts: month, day, year.
bool HasThreeDateParts(const QString& text);

// The date a date cell names, with the time of day taken from 'now'; none when the text
// is not three parts or names no calendar day (month 13, 30 February, year outside
// 1..9999). A two-digit year names the nearest century (platform::YearRule::TwoDigitsNearest),
// and the year may be followed by a time of day, which is not read.
std::optional<platform::Date> ParseEntryDate(const QString& text, const platform::Date& now);

// Whether a payment or deposit cell can be recorded (platform::IsAmountText): read by
// their leading number, "abc", "$20.00" or "(8.00)" would record 0 or another amount
// without a word.
bool IsEntryAmount(const QString& text);

// The cell Record refuses a row for, checking in its order the date, the payment and the
// deposit (ColDate, ColPayment or ColDeposit); -1 when the row can be recorded. Importers
// check their rows with it before they commit any.
int RefusedCell(const QString& dateText, const QString& paymentText, const QString& depositText,
                const platform::Date& now);

// The entry row's cells 0 to 6 (date, number, payee, category, memo, payment, deposit)
// read as Record reads them: the cell it refuses the row for, as RefusedCell, or -1 with
// rec's date, check number, payee, category, memo and amount set to what Record stores
// (its index left alone). Importers read their rows with it, so an imported record is
// the one the entry row would have made.
int ReadEntryRow(const std::array<QString, 7>& cells, const platform::Date& now, cRecord& rec);

// The amount of a row: minus the payment when it reads as non-zero, else the deposit.
double EntryAmount(const QString& paymentText, const QString& depositText);

// The check number cell read as a number cut toward zero (commas are not removed).
std::int64_t EntryCheckNumber(const QString& text);

// The payment and deposit cell texts for an amount: a negative amount is a payment
// written without its sign, zero or more a deposit.
struct AmountCells {
    QString payment;
    QString deposit;
};
AmountCells AmountCellsFor(double amount);

// Whether committing a new record dated 'date' needs the register re-sorted: the ledger
// already ends in a record of a later day (a record without a date counts as 1/1/1899).
bool NewRecordNeedsResort(const std::vector<cRecordPtr>& records, const platform::Date& date);
// The same for new records committed one after another: whether any of them needs it.
bool NewRecordsNeedResort(const std::vector<cRecordPtr>& records, const std::vector<cRecordPtr>& added);

// Where the day digits of a month-first date text start and how long they are, so the
// day can be selected in the date editor ("11/5/2024" gives 3, 1). Zero length when the
// text has no day part.
struct TextRange {
    int start = 0;
    int length = 0;
};
TextRange DayDigits(const QString& dateText);

} // namespace entry
