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
    // A disk that fills up first takes part of the bytes without an error; only the
    // next write fails and carries the system's reason ("No space left on device").
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return error;
        }
        written += n;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace platform
