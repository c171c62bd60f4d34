#include "model/cCategory.h"

#include "platform/Text.h"

cCategory::cCategory(const QString& line)
{
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0) {
        // Only a hand-edited file has such a line; keep what the user wrote.
        Name = line;
        return;
    }
    isIncome = platform::Val(line.left(comma)) != 0.0;
    const qsizetype second = line.indexOf(u',', comma + 1);
    Name = second < 0 ? line.mid(comma + 1) : line.mid(comma + 1, second - comma - 1);
}
