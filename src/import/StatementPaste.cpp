#include "import/StatementPaste.h"

#include "platform/Text.h"

#include <QStringList>

namespace statement {
namespace {

using importer::EntryTexts;

constexpr QChar kCR(13);

QStringList Tokens(const QString& text) { return text.split(u' '); }

QString DateText(const QString& token, bool twelveIsLastYear, int currentYear)
{
    const bool lastYear = twelveIsLastYear && platform::Val(token) == 12;
    return token + u'/' + QString::number(lastYear ? currentYear - 1 : currentYear);
}

// Every thousands separator goes, not just the first: "1,234,567.00" is 1234567, and the
// number is written back with every digit it has.
QString AmountText(QString token)
{
    if (const qsizetype dollar = token.indexOf(u'$'); dollar >= 0)
        token.remove(dollar, 1);
    token.remove(u',');
    return platform::Str(platform::Val(token));
}

QString PayeeText(const QStringList& tokens, qsizetype first, qsizetype last)
{
    QString payee;
    for (qsizetype k = first; k <= last; ++k)
        payee += tokens[k] + u' ';
    payee = payee.trimmed();
    if (const qsizetype comma = payee.indexOf(u','); comma >= 0)
        payee[comma] = u';';
    return payee;
}

bool IsSkippedCheckingLine(const QString& line)
{
    if (line.trimmed().isEmpty())
        return true;
    const QString head = line.left(4);
    for (const char* skip : {"XXXX", "FROM", "CARD"}) {
        if (platform::EqualsNoCase(head, QLatin1String(skip)))
            return true;
    }
    return false;
}

// One row per line of at least two tokens (date and amount), from rowOf(tokens). Blank
// lines, spaces only included, are skipped: pasted text often ends in one, and as a row it
// would stop the whole import over a line the user cannot see. With skipHeadings the
// statement's heading lines are skipped as well.
template <class RowOf>
std::vector<EntryTexts> LineRows(const QString& text, bool skipHeadings, RowOf rowOf)
{
    std::vector<EntryTexts> rows;
    for (const QString& line : importer::NormaliseLineEnds(text).split(kCR)) {
        if (line.trimmed().isEmpty() || (skipHeadings && IsSkippedCheckingLine(line)))
            continue;
        if (const QStringList tokens = Tokens(line); tokens.size() >= 2)
            rows.push_back(rowOf(tokens));
    }
    return rows;
}

std::vector<EntryTexts> CheckListRows(const QString& text, bool twelveIsLastYear, int currentYear)
{
    QString t = importer::NormaliseLineEnds(text);
    t.replace(kCR, u' ');
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.remove(QStringLiteral("*i"));
    t.remove(QStringLiteral(" i"));
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    // A line break before the first check would become an empty first token and shift
    // every group of three by one.
    const QStringList tokens = Tokens(t.trimmed());
    std::vector<EntryTexts> rows;
    // A short last group (the trailing space of a final line break) is no transaction.
    for (qsizetype k = 0; k + 2 < tokens.size(); k += 3) {
        EntryTexts row;
        row[ledger::ColDate] = DateText(tokens[k + 1], twelveIsLastYear, currentYear);
        row[ledger::ColNumber] = platform::Str(platform::ValInt(tokens[k]));
        row[ledger::ColPayment] = AmountText(tokens[k + 2]);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

std::vector<EntryTexts> CheckingRows(const QString& text, CheckingMode mode, bool twelveIsLastYear, int currentYear)
{
    if (mode == CheckingMode::Check)
        return CheckListRows(text, twelveIsLastYear, currentYear);
    const ledger::RegisterColumn amountCell = mode == CheckingMode::Debit ? ledger::ColPayment : ledger::ColDeposit;
    return LineRows(text, true, [&](const QStringList& tokens) {
        EntryTexts row;
        row[ledger::ColDate] = DateText(tokens[0], twelveIsLastYear, currentYear);
        row[ledger::ColPayee] = PayeeText(tokens, 2, tokens.size() - 1);
        row[amountCell] = AmountText(tokens[1]);
        return row;
    });
}

std::vector<EntryTexts> CardRows(const QString& text, bool twelveIsLastYear, int currentYear)
{
    return LineRows(text, false, [&](const QStringList& tokens) {
        EntryTexts row;
        row[ledger::ColDate] = DateText(tokens[1], twelveIsLastYear, currentYear);
        row[ledger::ColPayee] = PayeeText(tokens, 3, tokens.size() - 2);
        row[ledger::ColPayment] = AmountText(tokens.back());
        return row;
    });
}

} // namespace statement
