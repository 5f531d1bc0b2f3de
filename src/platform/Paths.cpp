// XDG base folders, resolved without GLib's process-wide cache so a test's environment is honoured.
#include "platform/Paths.hpp"

#include <cstdlib>
#include <sys/stat.h>

#include <glib.h>
#include <glib/gstdio.h>

namespace tv::paths {

namespace {

std::string fromEnv(const char* var, const char* fallbackUnderHome) {
  const char* v = std::getenv(var);
  // Only an absolute path counts; a relative or empty value falls back to the home folder.
  // "/srv/data" gives "/srv/data/Tarvolind".
  if (v && *v == '/') return std::string(v) + "/Tarvolind";
  const char* home = std::getenv("HOME");
  std::string h = (home && *home) ? home : g_get_home_dir();
  return h + "/" + fallbackUnderHome + "/Tarvolind";
}

}  // namespace

std::string dataDir() { return fromEnv("XDG_DATA_HOME", ".local/share"); }
std::string cacheDir() { return fromEnv("XDG_CACHE_HOME", ".cache"); }

bool ensurePrivateDir(const std::string& dir) {
  // A folder that already exists keeps its mode.
  if (g_file_test(dir.c_str(), G_FILE_TEST_IS_DIR)) return true;
  gchar* parent = g_path_get_dirname(dir.c_str());
  g_mkdir_with_parents(parent, 0755);
  g_free(parent);
  // The second test covers a folder created by another process since the first check: mkdir then
  // fails, yet the folder is there.
  return g_mkdir(dir.c_str(), 0700) == 0 || g_file_test(dir.c_str(), G_FILE_TEST_IS_DIR);
}

}  // namespace tv::paths
