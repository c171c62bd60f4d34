// Whole-file writes that never leave a damaged file behind.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Writes bytes to a temporary file beside path and renames it over path only when
// every byte reached the disk. Returns the error text on failure; the old file is untouched.
std::optional<QString> WriteFileSafely(const QString& path, const QByteArray& bytes);

} // namespace platform
