// Entry-row texts written as a list of cells, for comparing an importer's rows.
#pragma once

#include "import/ImportText.h"

#include <initializer_list>

inline importer::EntryTexts Row(std::initializer_list<const char*> cells)
{
    importer::EntryTexts row;
    size_t k = 0;
    for (const char* c : cells)
        row[k++] = QString::fromUtf8(c);
    return row;
}
