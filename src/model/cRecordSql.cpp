// The record as the value list of one INSERT into the ledger file's table Records.
#include "model/cRecord.h"

#include "platform/Text.h"

namespace {

QString Quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

} // namespace

QString cRecord::toSQL() const
{
    const QChar comma = QLatin1Char(',');
    // The date text holds only digits and "/", so it needs no escaping.
    return platform::Str(Amount) + comma + Quoted(Category) + comma + platform::Str(CheckNumber) + comma + Quoted(Memo)
        + comma + Quoted(Payee) + comma + QLatin1Char('\'') + DateText() + QLatin1Char('\'') + comma
        + platform::Str(index);
}
