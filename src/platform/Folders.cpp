#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {
namespace {
QString& resourcesOverride()
{
    static QString value;
    return value;
}
} // namespace

QString ResourcesFolder()
{
    if (!resourcesOverride().isEmpty())
        return resourcesOverride();
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    return dir.filePath(QStringLiteral("Resources"));
}

QString ApplicationDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

void SetResourcesFolderForTesting(const QString& folder) { resourcesOverride() = folder; }

} // namespace platform
