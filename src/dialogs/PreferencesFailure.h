// The start of the message for a preference that could not be stored: what was lost,
// and the file, so the user can see where the trouble is.
#pragma once

#include "dialogs/DialogSlots.h"
#include "storage/iniClass.h"

#include <QDir>
#include <QString>

// "<what> could not be saved to the preferences file "<path>"" (no path when none is bound).
inline QString NotSavedToPreferences(const QString& what)
{
    const QString where = Module1::myINI ? QDir::toNativeSeparators(Module1::myINI->iniFileName) : QString();
    return what + QStringLiteral(" could not be saved to the preferences file")
        + (where.isEmpty() ? QString() : QStringLiteral(" \"") + where + QLatin1Char('"'));
}
