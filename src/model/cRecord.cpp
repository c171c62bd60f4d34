#include "model/cRecord.h"

#include "import/QifTransaction.h"
#include "model/Module1.h"
#include "platform/Text.h"

#include <QStringList>

cRecord::cRecord()
    : index(-1)
{
}

cRecord::cRecord(int kind, const QString& text)
{
    if (kind == 1)
        ImportCVL(text);
    else if (kind == 2)
        ImportQIF(text);
}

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
    // never carries it into another month. A text that names no calendar date (fewer
    // than three parts, month or day outside the calendar) leaves the record without a
    // date; the record's other fields are kept.
    const platform::Date now = platform::Date::Now();
    if (text == u"1/1/1899") {
        txDate = platform::Date::FromFields(1899, 1, 1, now.Hour(), now.Minute(), now.Second());
        return;
    }
    const QStringList parts = text.split(u'/');
    if (parts.size() < 3) {
        txDate.reset();
        return;
    }
    const std::int64_t month = platform::ValInt(parts[0]);
    const std::int64_t day = platform::ValInt(parts[1]);
    const std::int64_t year = platform::ValInt(parts[2]);
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31
        || !platform::Date::IsCalendarDate(int(year), int(month), int(day))) {
        txDate.reset();
        return;
    }
    txDate = platform::Date::FromFields(int(year), int(month), int(day), now.Hour(), now.Minute(),
                                        now.Second());
}

QString cRecord::DateText() const
{
    return txDate ? txDate->ShortDate() : QStringLiteral("1/1/1899");
}

void cRecord::ImportQIF(const QString& text)
{
    qif::QifTransaction t = qif::ReadQifTransaction(text, platform::Date::Now());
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
