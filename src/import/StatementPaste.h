// Statement text pasted into the "Checking" and "CC" windows, read into the texts each
// transaction types into the entry row. Lines and check groups with too few tokens are
// skipped, so a trailing line break or an empty text imports nothing extra.
#pragma once

#include "import/ImportText.h"

#include <QString>
#include <array>
#include <vector>

namespace statement {

// The modes of the "Checking" window, in the order of its pop-up.
enum class CheckingMode { Debit = 0, Credit, Check };
inline constexpr std::array<const char*, 3> kCheckingModeNames{"Debit", "Credit", "Check"};

// "Checking": in "Debit" and "Credit" one transaction per line (date, amount, payee; the
// amount a payment or a deposit); lines blank or starting with "XXXX", "FROM" or "CARD"
// (any case) are skipped. In "Check" the text is a check list read three tokens at a
// time: check number, date, amount (a payment). currentYear completes every "month/day"
// date; with twelveIsLastYear a date in month 12 takes the year before.
std::vector<importer::EntryTexts> CheckingRows(const QString& text, CheckingMode mode, bool twelveIsLastYear,
                                               int currentYear);

// "CC": one payment per line: the date is the 2nd token, the payee the 4th to the
// next-to-last, the amount the last.
std::vector<importer::EntryTexts> CardRows(const QString& text, bool twelveIsLastYear, int currentYear);

} // namespace statement
