/*
 * Finds the resources folder from a test override when one is set, else "Resources" beside the
 * executable's folder. ResourceText reads and decodes one such file on first use and caches the
 * result for the run.
 */
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    // An empty override means none is set.
    if (!resourcesOverride().isEmpty())
        return resourcesOverride();
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    return dir.filePath(QStringLiteral("Resources"));
}

QString ApplicationDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

void SetResourcesFolderForTesting(const QString& folder) { resourcesOverride() = folder; }

const QString& ResourceText::Get()
{
    if (loaded_)
        return text_;
    loaded_ = true; // marked first: a failed read is not retried during this run
    QFile file(QDir(ResourcesFolder()).filePath(fileName_));
    // When the file does not open, text_ stays empty and decode_ is never called.
    if (file.open(QIODevice::ReadOnly))
        text_ = decode_(file.readAll());
    return text_;
}

void ResourceText::Reset()
{
    text_.clear();
    loaded_ = false;
}

} // namespace platform
