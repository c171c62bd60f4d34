#include "import/StatementPaste.h"

#include "entry/EntryRules.h"
#include "import/RowCheck.h"
#include "platform/Text.h"

#include <QRegularExpression>
#include <QStringList>

namespace statement {
namespace {

using importer::EntryTexts;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Columns copied from a statement page are often set apart by several blanks or by tabs:
// a run of them separates like one blank. A leading run still gives an empty first token;
// blanks at the end of a line separate nothing, so they give no empty last token.
QStringList Tokens(const QString& text)
{
    static const QRegularExpression run(QStringLiteral("[ \t]+"));
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
        --end;
    return text.left(end).split(run);
}

QString DateText(const QString& token, bool twelveIsLastYear, int currentYear)
{
    const bool lastYear = twelveIsLastYear && platform::Val(token) == 12;
    return token + u'/' + QString::number(lastYear ? currentYear - 1 : currentYear);
}

QString WithoutDollar(QString token)
{
    if (const qsizetype dollar = token.indexOf(u'$'); dollar >= 0)
        token.remove(dollar, 1);
    return token;
}

// The amount token without its "$" and thousands separators. Every separator goes, not
// just the first: "1,234,567.00" is 1234567.
QString AmountDigits(const QString& token) { return WithoutDollar(token).remove(u','); }

// Whether the amount is read from a number as the entry row takes one (commas grouping
// thousands only, below the largest amount), rather than made 0 for want of one, or
// another number for a comma that groups nothing ("45,00").
bool IsAmountToken(const QString& token)
{
    const QString amount = WithoutDollar(token);
    return !amount.trimmed().isEmpty() && platform::IsAmountText(amount);
}

QString AmountText(const QString& token) { return platform::Str(platform::Val(AmountDigits(token))); }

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
    const QString head = line.left(4);
    for (const char* skip : {"XXXX", "FROM", "CARD"}) {
        if (platform::EqualsNoCase(head, QLatin1String(skip)))
            return true;
    }
    return false;
}

StatementRow MakeRow(QString place, const QString& dateToken, const QString& amountToken, bool twelveIsLastYear,
                     int currentYear, ledger::RegisterColumn amountCell)
{
    StatementRow row{{}, std::move(place), dateToken, amountToken, false};
    row.cells[ledger::ColDate] = DateText(dateToken, twelveIsLastYear, currentYear);
    row.cells[amountCell] = AmountText(amountToken);
    return row;
}

// One row per line of at least two tokens, from rowOf(place, tokens). Blank lines, blanks
// and tabs only included, are skipped: pasted text often ends in one, and as a row it
// would stop the whole import over a line the user cannot see. With skipHeadings the
// statement's heading lines are skipped as well. Lines are counted as the text area shows
// them, so the skipped ones keep the numbers of the lines after them right.
template <class RowOf>
std::vector<StatementRow> LineRows(const QString& text, bool skipHeadings, RowOf rowOf)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    std::vector<StatementRow> rows;
    const QStringList lines = text.split(lineEnd);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (line.trimmed().isEmpty() || (skipHeadings && IsSkippedCheckingLine(line)))
            continue;
        if (const QStringList tokens = Tokens(line); tokens.size() >= 2) {
            rows.push_back(rowOf(QStringLiteral("Line %1").arg(n + 1), tokens));
            rows.back().leadingBlank = IsBlank(line[0]);
        }
    }
    return rows;
}

std::vector<StatementRow> CheckListRows(const QString& text, bool twelveIsLastYear, int currentYear)
{
    QString t = importer::NormaliseLineEnds(text);
    // A tab separates like a blank, so "101<tab>12/03<tab>$50.00<tab>i" loses its "i" too.
    t.replace(u'\t', u' ');
    t.replace(QChar(13), u' ');
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.remove(QStringLiteral("*i"));
    t.remove(QStringLiteral(" i"));
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    // A line break before the first check would become an empty first token and shift
    // every group of three by one.
    const QStringList tokens = Tokens(t.trimmed());
    std::vector<StatementRow> rows;
    // A short last group (the trailing space of a final line break) is no transaction.
    for (qsizetype k = 0; k + 2 < tokens.size(); k += 3) {
        StatementRow row = MakeRow(QStringLiteral("Check %1 in the list").arg(k / 3 + 1), tokens[k + 1], tokens[k + 2],
                                   twelveIsLastYear, currentYear, ledger::ColPayment);
        row.cells[ledger::ColNumber] = platform::Str(platform::ValInt(tokens[k]));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

std::vector<StatementRow> CheckingRows(const QString& text, CheckingMode mode, bool twelveIsLastYear, int currentYear)
{
    if (mode == CheckingMode::Check)
        return CheckListRows(text, twelveIsLastYear, currentYear);
    const ledger::RegisterColumn amountCell = mode == CheckingMode::Debit ? ledger::ColPayment : ledger::ColDeposit;
    return LineRows(text, true, [&](QString place, const QStringList& tokens) {
        StatementRow row = MakeRow(std::move(place), tokens[0], tokens[1], twelveIsLastYear, currentYear, amountCell);
        row.cells[ledger::ColPayee] = PayeeText(tokens, 2, tokens.size() - 1);
        return row;
    });
}

std::vector<StatementRow> CardRows(const QString& text, bool twelveIsLastYear, int currentYear)
{
    return LineRows(text, false, [&](QString place, const QStringList& tokens) {
        StatementRow row =
            MakeRow(std::move(place), tokens[1], tokens.back(), twelveIsLastYear, currentYear, ledger::ColPayment);
        row.cells[ledger::ColPayee] = PayeeText(tokens, 3, tokens.size() - 2);
        return row;
    });
}

std::optional<QString> Refusal(const std::vector<StatementRow>& rows, const platform::Date& now)
{
    for (const StatementRow& row : rows) {
        // Its columns are one token off: the date would read as empty, or, in "CC", the
        // statement's first date and reference as the date and payee.
        if (row.leadingBlank)
            return QStringLiteral(
                       "%1 starts with a blank or a tab, so its columns cannot be read. Nothing was imported.")
                .arg(row.place);
        const EntryTexts& c = row.cells;
        const int refused = entry::RefusedCell(c[ledger::ColDate], c[ledger::ColPayment], c[ledger::ColDeposit], now);
        const bool badDate = refused == ledger::ColDate;
        if (!badDate && refused < 0 && IsAmountToken(row.amountToken))
            continue;
        return QStringLiteral("%1 has %2 that cannot be read: %3. Nothing was imported.")
            .arg(row.place, badDate ? QStringLiteral("a date") : QStringLiteral("an amount"),
                 platform::QuotedExcerpt(badDate ? row.dateToken : row.amountToken));
    }
    return std::nullopt;
}

} // namespace statement
