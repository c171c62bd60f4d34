#include "model/cRecord.h"

#include "model/Module1.h"
#include "model/QifTransaction.h"
#include "platform/Text.h"

cRecord::cRecord() : index(-1) {}

cRecord::cRecord(int kind, const QString& text)
{
    if (kind == 1)
        ImportCVL(text);
    else if (kind == 2)
        ImportQIF(text);
}

cRecord::cRecord(qif::QifTransaction&& fields) { SetQifFields(std::move(fields)); }

bool cRecord::isIncome() const
{
    // A same-named expense entry does not end the search: any income entry wins.
    for (const cCategory& c : Module1::myCategories) {
        if (c.isIncome && platform::EqualsNoCase(c.Name, Category))
            return true;
    }
    return false;
}

void cRecord::SetDate(const QString& text)
{
    // The date is built in one step from the text's own fields, so today's day number
    // never carries it into another month. A text that names no calendar date leaves the
    // record without a date; the record's other fields are kept. The program writes its
    // years in full, so a two-digit year comes from a file written by hand or by another
    // program, and means what it means everywhere else. Text after the year (a time of day,
    // other programs' ".250" or "T10:15") was never part of the date, and is not read.
    const std::optional<platform::DateFields> f =
        platform::SplitMonthDayYear(text, platform::YearRule::TwoDigitsNearest, platform::YearEnd::AnyText);
    txDate = f ? platform::Date::CalendarDateAt(f->year, f->month, f->day, platform::Date::Now()) : std::nullopt;
}

QString cRecord::DateText() const { return txDate ? txDate->ShortDate() : QStringLiteral("1/1/1899"); }

void cRecord::ImportQIF(const QString& text) { SetQifFields(qif::ReadQifTransaction(text, platform::Date::Now())); }

void cRecord::SetQifFields(qif::QifTransaction&& t)
{
    if (t.date)
        txDate = t.date;
    if (t.payee)
        Payee = std::move(*t.payee);
    if (t.amount)
        Amount = *t.amount;
    if (t.checkNumber)
        CheckNumber = *t.checkNumber;
    if (t.category)
        Category = std::move(*t.category);
    if (t.memo)
        Memo = std::move(*t.memo);
}
