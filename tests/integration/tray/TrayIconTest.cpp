// The icon folder handed to hosts, and the pixmap drawing on its own.
#include <gtest/gtest.h>

#include "platform/tray/TrayIcon.hpp"

namespace tv::test {
namespace {

// Checks how the icon folder is chosen from the program's path, and how icon files become pixmaps.
// The folder rule runs on made-up paths from a table of DirCase rows, while the TrayIconTest cases
// use this process's own folder and draw the files in it.
struct DirCase {
  const char* what;
  const char* exe;
  const char* expected;
};
// GoogleTest prints the parameter through this, so a failure names the case.
void PrintTo(const DirCase& c, std::ostream* os) { *os << c.what; }

class IconDirTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(IconDirTest, PicksTheFolderBesideTheProgram) {
  // A program inside the build tree gets the build's icons; otherwise the relative folder is
  // resolved from the program's own, so /opt/tarvolind/bin gives /opt/tarvolind/share/icons. An
  // empty path falls back to the last entry. /src/build-asan must not count as inside /src/build.
  tray::IconDirRule rule{GetParam().exe, "/src/build", "/src/build/data/icons", "../share/icons",
                         "/usr/local/share/icons"};
  EXPECT_EQ(tray::iconThemeDirFor(rule), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, IconDirTest,
    ::testing::Values(DirCase{"a test program", "/src/build/tests/integration_tray", "/src/build/data/icons"},
                      DirCase{"the built application", "/src/build/src/app/tarvolind", "/src/build/data/icons"},
                      DirCase{"installed", "/usr/local/bin/tarvolind", "/usr/local/share/icons"},
                      DirCase{"installed elsewhere", "/opt/tarvolind/bin/tarvolind", "/opt/tarvolind/share/icons"},
                      DirCase{"a sibling of the build tree", "/src/build-asan/bin/tarvolind",
                              "/src/build-asan/share/icons"},
                      DirCase{"location unknown", "", "/usr/local/share/icons"}));

TEST(TrayIconTest, ThisProcessUsesTheBuildTreeCopy) {
  EXPECT_EQ(tray::iconThemeDir(), std::string(TV_BINARY_DIR) + "/data/icons");
}

TEST(TrayIconTest, BothIconsDrawAtEveryPanelSize) {
  for (const std::string& file : {tray::appIconFile(tray::iconThemeDir()), tray::trayIconFile(tray::iconThemeDir())}) {
    auto pixmaps = tray::renderPixmaps(file);
    ASSERT_TRUE(pixmaps);
    EXPECT_EQ(g_variant_n_children(pixmaps.get()), 5u) << file;
  }
}

TEST(TrayIconTest, AMissingFileGivesNoPixmaps) {
  auto pixmaps = tray::renderPixmaps("/nonexistent/icon.svg");
  ASSERT_TRUE(pixmaps);
  // The type is checked apart from the count because even an empty array must keep the element
  // type hosts expect.
  EXPECT_TRUE(g_variant_is_of_type(pixmaps.get(), G_VARIANT_TYPE("a(iiay)")));
  EXPECT_EQ(g_variant_n_children(pixmaps.get()), 0u);
}

}  // namespace
}  // namespace tv::test
