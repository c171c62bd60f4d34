#include "platform/Files.h"

#include <QSaveFile>

namespace platform {

std::optional<QString> WriteFileSafely(const QString& path, const QByteArray& bytes)
{
    // Unbuffered, so a failing write (a full disk) is seen here: QSaveFile would
    // otherwise let a failed final flush pass and rename a cut-off file into place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace platform
