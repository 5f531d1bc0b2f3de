// Temporary XDG folders for tests.
#include "TempHome.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <glib.h>
#include <glib/gstdio.h>
#include <gio/gio.h>

namespace tv::test {

// Gives a test its own XDG data and cache folders: a TempHome saves both variables, points them
// into a new temporary folder, and on destruction restores them and removes the tree unless
// TV_KEEP_TEMP is set. The environment belongs to the whole process, so overlapping objects must
// end in reverse order.
void removeTree(const std::string& path) {
  GDir* d = g_dir_open(path.c_str(), 0, nullptr);
  if (d) {
    while (const char* name = g_dir_read_name(d)) {
      std::string child = path + "/" + name;
      // G_FILE_TEST_IS_DIR follows links, so without the second test a link to a folder would be
      // entered and its target emptied.
      if (g_file_test(child.c_str(), G_FILE_TEST_IS_DIR) && !g_file_test(child.c_str(), G_FILE_TEST_IS_SYMLINK)) {
        removeTree(child);
      } else {
        g_unlink(child.c_str());
      }
    }
    g_dir_close(d);
  }
  g_rmdir(path.c_str());
}

TempHome::TempHome() {
  gchar* dir = g_dir_make_tmp("tarvolind-test-XXXXXX", nullptr);
  root_ = dir ? dir : "/tmp";
  g_free(dir);
  // The flags tell an unset variable from an empty one.
  if (const char* v = std::getenv("XDG_DATA_HOME")) { hadData_ = true; oldData_ = v; }
  if (const char* v = std::getenv("XDG_CACHE_HOME")) { hadCache_ = true; oldCache_ = v; }
  g_setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), TRUE);
  g_setenv("XDG_CACHE_HOME", (root_ + "/cache").c_str(), TRUE);
}

TempHome::~TempHome() {
  if (hadData_) g_setenv("XDG_DATA_HOME", oldData_.c_str(), TRUE); else g_unsetenv("XDG_DATA_HOME");
  if (hadCache_) g_setenv("XDG_CACHE_HOME", oldCache_.c_str(), TRUE); else g_unsetenv("XDG_CACHE_HOME");
  if (!std::getenv("TV_KEEP_TEMP")) removeTree(root_);
}

std::string TempHome::appDir() const { return root_ + "/data/Tarvolind"; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace tv::test
