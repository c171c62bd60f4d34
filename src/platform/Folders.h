// Where the program finds its shipped resources and keeps its per-user data.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

namespace platform {

// "Resources" in the parent of the executable's folder (bin/ and Resources/ side by side).
QString ResourcesFolder();
// The user's application-data folder (test mode keeps tests out of the real home).
QString ApplicationDataFolder();
// Tests may point the resource lookup elsewhere; empty restores the default.
void SetResourcesFolderForTesting(const QString& folder);

// A text file of the resources folder that is read at most once per run: the first Get
// reads and decodes it, and marks it read before reading, so a failed read leaves the
// text empty for the rest of the run.
class ResourceText {
public:
    using Decoder = QString (*)(const QByteArray&);
    ResourceText(QString fileName, Decoder decode) : fileName_(std::move(fileName)), decode_(decode) {}
    const QString& Get();
    // Forgets what was read, so the next Get reads the file again (tests).
    void Reset();

private:
    QString fileName_;
    Decoder decode_;
    QString text_;
    bool loaded_ = false;
};

} // namespace platform
