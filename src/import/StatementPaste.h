// Statement text pasted into the "Checking" and "CC" windows, read into the texts each
// transaction types into the entry row. Lines and check groups with too few tokens are
// skipped, so a trailing line break or an empty text imports nothing extra.
#pragma once

#include "import/ImportText.h"
#include "platform/Date.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace statement {

// The modes of the "Checking" window, in the order of its pop-up.
enum class CheckingMode { Debit = 0, Credit, Check };
inline constexpr std::array<const char*, 3> kCheckingModeNames{"Debit", "Credit", "Check"};

// One transaction of the text: the entry row's cells, and where it stands in what was
// pasted, so a refusal can name it in the user's own words.
struct StatementRow {
    importer::EntryTexts cells;
    QString place; // "Line 3" (as the text area counts lines), or "Check 2 in the list"
    QString dateToken; // the date and amount as pasted
    QString amountToken;
    bool leadingBlank = false; // the line starts with a blank or a tab, as copied from a web page
};

// "Checking": in "Debit" and "Credit" one transaction per line (date, amount, payee; the
// amount a payment or a deposit); lines blank or starting with "XXXX", "FROM" or "CARD"
// (any case) are skipped. In "Check" the text is a check list read three tokens at a
// time: check number, date, amount (a payment). currentYear completes every "month/day"
// date; with twelveIsLastYear a date in month 12 takes the year before.
// Tokens are set apart by blanks or tabs, a run of them counting as one blank.
std::vector<StatementRow> CheckingRows(const QString& text, CheckingMode mode, bool twelveIsLastYear, int currentYear);

// "CC": one payment per line: the date is the 2nd token, the payee the 4th to the
// next-to-last, the amount the last.
std::vector<StatementRow> CardRows(const QString& text, bool twelveIsLastYear, int currentYear);

// The message refusing the whole import for its first row that cannot be recorded: a
// line that starts with a blank or a tab, a date the entry row refuses, or an amount
// token that is no amount as the entry row reads one (it would otherwise go in as 0.00,
// or "45,00" as 4,500.00). None when every row can be recorded.
std::optional<QString> Refusal(const std::vector<StatementRow>& rows, const platform::Date& now);

// Said when the text holds no transaction at all.
inline constexpr const char* kNothingFound = "No transaction was found in the text. Nothing was imported.";

} // namespace statement
