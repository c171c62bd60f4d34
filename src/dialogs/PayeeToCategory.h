// Giving uncategorised records the category of their payee, without a window: the
// rules behind "Set" and "Fill All" of the "Payee to Category" dialog.
#pragma once

#include "model/cRecord.h"

#include <QString>
#include <vector>

namespace dialogs {

// Two payees match when their whole texts are equal ignoring letter case; nothing is
// trimmed, and an empty payee matches only an empty one.
bool PayeesMatch(const QString& a, const QString& b);

// Gives category to every record with an empty category whose payee matches payee.
// Returns how many records changed (none when category is empty).
int SetCategoryForPayee(const std::vector<cRecordPtr>& records, const QString& payee, const QString& category);

// Gives every record with an empty category the category of the first record in
// register order (before or after it) with a matching payee and a category; a
// category of blanks counts as one. Returns how many records were filled.
int FillCategoriesFromPayees(const std::vector<cRecordPtr>& records);

} // namespace dialogs
