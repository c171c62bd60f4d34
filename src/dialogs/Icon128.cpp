/*
 * Caches the icon in a function-local static, made on first use.
 */
#include "dialogs/Icon128.h"

#include "platform/Folders.h"

#include <QDir>

namespace {
QPixmap& pic()
{
    static QPixmap kept;
    return kept;
}
} // namespace

QPixmap Icon128()
{
    if (pic().isNull())
        pic().load(QDir(platform::ResourcesFolder()).filePath(QStringLiteral("Icon128.png")));
    return pic();
}

// The next Icon128 call then loads from disk again.
void ResetIcon128ForTesting() { pic() = QPixmap(); }
