// The category editor's rules that need no window: the clean-up of a typed name and
// the category text with its preference value, as "Save && Close" stores them.
#pragma once

#include "model/cCategory.h"

#include <QString>
#include <vector>

namespace dialogs {

// A typed name made fit for the category text: blanks around it removed, every ","
// (the text's field separator) turned into a blank, then every pair of blanks made
// one in a single pass, so three or four blanks in a row become two. The result may
// be empty or begin with a blank (",Food" gives " Food").
QString CleanCategoryName(const QString& typed);

// The category text of a list: "1," for an income category or "0," for an expense
// category, the name, then CR, for each category in order.
QString CategoryText(const std::vector<cCategory>& categories);

// The value stored under "Category" / "Categories": the Base64 of the text's UTF-8
// bytes on one line.
QString CategoryPreferenceValue(const QString& categoryText);

} // namespace dialogs
