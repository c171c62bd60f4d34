// The application-wide category list, the default category text, and the money
// helpers used wherever an amount is shown or typed. The slots the windows and dialogs
// share are in dialogs/DialogSlots.h.
#pragma once

#include "model/cCategory.h"

#include <QString>
#include <vector>

namespace Module1 {

// The category list of the whole application, in the order of the category text.
extern std::vector<cCategory> myCategories;

// Empties myCategories and refills it from a category text (lines separated by CR;
// blank lines skipped).
void CreateCategories(const QString& text);

// An amount as "-#,###,###.00": "-" only for a negative amount, groups of three
// digits, two decimals rounded, a leading zero below 1 ("0.50"), and -0 as "0.00".
QString formatMoney(double amount);
// The value of an amount text after every "," is removed.
double Val2(const QString& text);

// The shipped default category text "DefaultCats.txt" from the resources folder,
// read once per run (empty when it cannot be read, and then on every later call).
QString DefaultCats();
// Forgets the text read by DefaultCats so the next call reads the file again (tests).
void ResetDefaultCatsForTesting();

} // namespace Module1
