// Loading the application-wide category list: the user's list stored in the
// preferences file, else the shipped default text.
#pragma once

#include <QString>

class iniClass;

namespace storage {

// The default text made ready for Module1::CreateCategories: LF becomes CR, then each
// pair of consecutive CRs becomes one (a run of three leaves one blank line, which the
// list skips).
QString CleanDefaultCategoryText(QString text);

// Empties Module1::myCategories and refills it from section "Category", key
// "Categories" of the preferences file (Base64 of the category text) when that holds
// a value, else from Module1::DefaultCats(). A null ini reads as no stored value.
void LoadCategories(const iniClass* ini);

} // namespace storage
