// The application's folders: $XDG_DATA_HOME/Tarvolind (else ~/.local/share/Tarvolind) and the cache twin.
#pragma once

#include <string>

namespace tv::paths {

// The data folder, read from the environment on every call (tests change it); not created.
std::string dataDir();
// The cache folder: $XDG_CACHE_HOME/Tarvolind, else ~/.cache/Tarvolind; not created.
std::string cacheDir();
// Creates `dir` and its parents; the last level gets mode 0700. Returns whether it exists now.
bool ensurePrivateDir(const std::string& dir);

}  // namespace tv::paths
