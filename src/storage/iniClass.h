// The preferences file: sections of key=value lines ended by CR. Nothing is cached;
// every read reads the whole file and every write rewrites all of it.
#pragma once

#include <QString>
#include <cstdint>

class iniClass {
public:
    // The file's location; empty means none. The file itself need not exist.
    QString iniFileName;

    iniClass() = default;
    explicit iniClass(const QString& fileName);

    // Sets value to the text stored under key in section (empty when there is none, the
    // file is missing or unreadable) and returns its length. Section and key match
    // without regard to letter case, and only where they begin a line.
    std::int64_t GetPreference(const QString& section, const QString& key, QString& value) const;

    // Stores value under key in section, creating the file, the section or the pair as
    // needed. The new content replaces the file in one step, so a failed write leaves
    // the old file whole. False when nothing could be stored (no location, the file
    // cannot be read, or the new file cannot be written).
    bool SetPreference(const QString& section, const QString& key, const QString& value);
};
