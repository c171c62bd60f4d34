/*
 * Builds the table of document types once, on first use, and serves each type by its position.
 * Each type can produce its file-dialog filter.
 */
#include "model/FileTypes1.h"

namespace FileTypes1 {
namespace {

FileType make(const char* name, const char* extension, bool imported, const char* identifier)
{
    FileType t;
    t.Name = QString::fromUtf8(name);
    t.Extensions = {QString::fromUtf8(extension)};
    t.Imported = imported;
    t.Identifier = QString::fromUtf8(identifier);
    return t;
}

std::vector<FileType>& all()
{
    // A function-local static, created on the first call and shared by every accessor.
    static std::vector<FileType> types;
    return types;
}

} // namespace

platform::FileFilter FileType::Filter() const
{
    platform::FileFilter f;
    f.name = Name;
    for (const QString& ext : Extensions) {
        f.patterns << QStringLiteral("*") + ext;
        // Example: ".QIF" gives "*.QIF" and "*.qif"; ".csv" gives only "*.csv".
        if (ext.toLower() != ext)
            f.patterns << QStringLiteral("*") + ext.toLower();
    }
    return f;
}

void _Initialize()
{
    std::vector<FileType>& types = all();
    // A filled table is left alone, so repeat calls add no duplicates.
    if (!types.empty())
        return;
    types.push_back(make("Corvale Saved File", ".cvlsf", false, "org.corvale.corvale-Corvale-Saved-File"));
    types.push_back(make("QIF", ".QIF", true, ""));
    types.push_back(make("Corvale Rescue File", ".cvlr", false, "org.corvale.corvale-Corvale-Rescue-File"));
    types.push_back(make("Comma Seperated Values", ".csv", true, ""));
}

const std::vector<FileType>& pAllFileTypes()
{
    _Initialize();
    return all();
}

// Each accessor's index matches the push order in _Initialize.
const FileType& Corvale() { return pAllFileTypes()[0]; }
const FileType& QIF() { return pAllFileTypes()[1]; }
const FileType& CorvaleRescue() { return pAllFileTypes()[2]; }
const FileType& CSV() { return pAllFileTypes()[3]; }

} // namespace FileTypes1
