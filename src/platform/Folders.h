// Where the program finds its shipped resources and keeps its per-user data.
#pragma once

#include <QString>

namespace platform {

// "Resources" in the parent of the executable's folder (bin/ and Resources/ side by side).
QString ResourcesFolder();
// The user's application-data folder (test mode keeps tests out of the real home).
QString ApplicationDataFolder();
// Tests may point the resource lookup elsewhere; empty restores the default.
void SetResourcesFolderForTesting(const QString& folder);

} // namespace platform
