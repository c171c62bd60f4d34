// One category of the application-wide list: a name and whether it counts as income.
#pragma once

#include <QString>

class cCategory {
public:
    QString Name;
    bool isIncome = false;

    cCategory() = default;
    // One line of the category text: a flag ("1" income, anything reading as 0 expense),
    // a comma and the name, kept exactly as written. Text after a second comma is dropped.
    // A line without any comma is taken whole as the name of an expense category.
    explicit cCategory(const QString& line);
};
