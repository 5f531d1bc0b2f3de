// The tray item against a watcher of the tests' own: registration, what hosts read, clicks, the menu.
#include <filesystem>

#include "TrayFixture.hpp"

namespace tv::test {
namespace {

// Plays the panel's side of the tray protocol against a live item on the session bus. The tests
// start a FakeStatusWatcher, then the item, and wait for its registration before asking anything,
// since only then is the item known to be reachable. The watcher's connection doubles as the host
// that reads properties, sends clicks and opens the menu. Replies arrive as GVariants which the
// test releases, and effects in the application are seen through the item's signals.
TEST_F(TrayTest, RegistersItsOwnNameWithTheWatcher) {
  FakeStatusWatcher watcher;
  watcher.start();
  startItem();
  ASSERT_TRUE(watcher.waitForRegistrations(1));
  const auto& reg = watcher.registrations().front();
  EXPECT_EQ(reg.service, item->serviceName());
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(reg.service.rfind("org.kde.StatusNotifierItem-", 0), 0u) << reg.service;
  EXPECT_NE(reg.sender, reg.service) << "registered from its unique name, under its own well-known name";
  EXPECT_TRUE(waitForHost(true));
  // One registration per watcher: nothing more follows on its own.
  spinFor(std::chrono::milliseconds(200));
  EXPECT_EQ(watcher.registrations().size(), 1u);
}

TEST_F(TrayTest, HostsReadTheIconTitleAndStatus) {
  FakeStatusWatcher watcher;
  watcher.start();
  startItem();
  ASSERT_TRUE(watcher.waitForRegistrations(1));
  GDBusConnection* host = watcher.connection();

  EXPECT_EQ(itemText(host, "Title"), "Tarvolind");
  EXPECT_EQ(itemText(host, "Status"), "Active");
  EXPECT_EQ(itemText(host, "Category"), "ApplicationStatus");
  EXPECT_EQ(itemText(host, "Id"), "app.quorvane.tarvolind");
  EXPECT_EQ(itemText(host, "IconName"), "app.quorvane.tarvolind-symbolic");
  EXPECT_EQ(itemText(host, "AttentionIconName"), "");

  GVariant* isMenu = itemProperty(host, "ItemIsMenu");
  ASSERT_TRUE(isMenu);
  EXPECT_FALSE(g_variant_get_boolean(isMenu)) << "a click must be Activate, not the menu";
  g_variant_unref(isMenu);

  GVariant* menu = itemProperty(host, "Menu");
  ASSERT_TRUE(menu);
  EXPECT_STREQ(g_variant_get_string(menu, nullptr), "/MenuBar");
  g_variant_unref(menu);

  // Run from the build tree: the folder is the build's copy, and it holds both icons.
  std::string themePath = itemText(host, "IconThemePath");
  EXPECT_EQ(std::filesystem::path(themePath), std::filesystem::path(TV_BINARY_DIR) / "data/icons");
  const std::filesystem::path dir = themePath;
  // Hosts look up IconName inside IconThemePath by the icon theme layout, so the file must sit
  // under hicolor with exactly the name reported above.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "hicolor/symbolic/apps/app.quorvane.tarvolind-symbolic.svg"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "hicolor/scalable/apps/app.quorvane.tarvolind.svg"));
}

// The fallback pixmaps: square, ARGB32 in network byte order, drawn from the application icon.
TEST_F(TrayTest, IconPixmapIsTheApplicationIconInArgb) {
  FakeStatusWatcher watcher;
  watcher.start();
  startItem();
  ASSERT_TRUE(watcher.waitForRegistrations(1));
  GVariant* pixmaps = itemProperty(watcher.connection(), "IconPixmap");
  ASSERT_TRUE(pixmaps);
  ASSERT_TRUE(g_variant_is_of_type(pixmaps, G_VARIANT_TYPE("a(iiay)")));
  ASSERT_GE(g_variant_n_children(pixmaps), 3u);
  bool saw32 = false;
  for (gsize i = 0; i < g_variant_n_children(pixmaps); ++i) {
    gint32 w = 0, h = 0;
    GVariant* bytes = nullptr;
    // The @ay hands back the byte array as a new reference, which each round releases at its end.
    g_variant_get_child(pixmaps, i, "(ii@ay)", &w, &h, &bytes);
    gsize n = 0;
    // px points into bytes and is valid only until that is released. The element size is 1, so n
    // counts bytes.
    const auto* px = static_cast<const guint8*>(g_variant_get_fixed_array(bytes, &n, 1));
    EXPECT_EQ(w, h);
    // Four bytes per pixel and no row padding: 32 by 32 gives 4096.
    EXPECT_EQ(n, static_cast<gsize>(w) * static_cast<gsize>(h) * 4);
    // The length is tested again because EXPECT_EQ does not stop the test, and the pixel reads
    // below would run past a shorter array.
    if (w == 32 && n == 32 * 32 * 4) {
      saw32 = true;
      EXPECT_EQ(px[0], 0) << "the corner lies outside the boarding pass: transparent";
      // (4, 16) lies on the blue pass: opaque, and blue outweighs red in A, R, G, B order.
      const guint8* p = px + (16 * 32 + 4) * 4;
      // Row 16, column 4 starts at byte (16 * 32 + 4) * 4 = 2064. From there p[0] is alpha, p[1]
      // red and p[3] blue.
      EXPECT_EQ(p[0], 255);
      EXPECT_GT(p[3], p[1] + 60);
    }
    g_variant_unref(bytes);
  }
  // Without this, a list lacking the 32-pixel size would skip the pixel checks and still pass.
  EXPECT_TRUE(saw32);
  g_variant_unref(pixmaps);
}

TEST_F(TrayTest, ActivateReachesTheApplicationWithItsPosition) {
  FakeStatusWatcher watcher;
  watcher.start();
  startItem();
  ASSERT_TRUE(watcher.waitForRegistrations(1));
  std::vector<std::pair<int, int>> clicks;
  // Connected before the call goes out, so the click cannot be missed.
  item->signalActivate().connect([&](int x, int y) { clicks.emplace_back(x, y); });

  std::string error;
  GVariant* r = callAndWait(watcher.connection(), item->serviceName(), "/StatusNotifierItem",
                            "org.kde.StatusNotifierItem", "Activate", g_variant_new("(ii)", 1630, 24), &error);
  ASSERT_TRUE(r) << error;
  g_variant_unref(r);
  // The D-Bus reply and the signal are separate events, so a successful reply alone does not show
  // that the handler has run.
  ASSERT_TRUE(spinUntil([&] { return !clicks.empty(); }));
  EXPECT_EQ(clicks.front(), std::make_pair(1630, 24));

  // The other buttons and the wheel are answered and change nothing.
  for (const char* method : {"SecondaryActivate", "ContextMenu"}) {
    r = callAndWait(watcher.connection(), item->serviceName(), "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                    method, g_variant_new("(ii)", 5, 6), &error);
    EXPECT_TRUE(r) << method << ": " << error;
    if (r) g_variant_unref(r);
  }
  // Leaves time for a late signal; counting at once could miss a click wrongly raised by the last
  // call.
  spinFor(std::chrono::milliseconds(100));
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(TrayTest, ActivationTokenIsHandedOnOnce) {
  FakeStatusWatcher watcher;
  watcher.start();
  startItem();
  ASSERT_TRUE(watcher.waitForRegistrations(1));
  GVariant* r = callAndWait(watcher.connection(), item->serviceName(), "/StatusNotifierItem",
                            "org.kde.StatusNotifierItem", "ProvideXdgActivationToken",
                            g_variant_new("(s)", "token-1"));
  ASSERT_TRUE(r);
  g_variant_unref(r);
  EXPECT_EQ(item->takeActivationToken(), "token-1");
  // Taking the token clears it, so a later activation cannot reuse an old one.
  EXPECT_EQ(item->takeActivationToken(), "");
}

// The id of the menu entry labelled `label` in GetLayout's answer; -1 when absent.
int menuEntryId(GVariant* layout, const std::string& label) {
  // GetLayout answers with a revision number and then the root entry. An entry is its id, its
  // properties and its children, hence index 1 here and 2 below.
  GVariant* root = g_variant_get_child_value(layout, 1);
  GVariant* children = g_variant_get_child_value(root, 2);
  int found = -1;
  // Stops at the first match and looks only at the root's direct children, not into submenus.
  for (gsize i = 0; i < g_variant_n_children(children) && found < 0; ++i) {
    GVariant* boxed = g_variant_get_child_value(children, i);
    // Children come as an array of variants, so each must be unwrapped before its fields can be
    // read.
    GVariant* child = g_variant_get_variant(boxed);
    gint32 id = 0;
    GVariant* props = nullptr;
    g_variant_get_child(child, 0, "i", &id);
    props = g_variant_get_child_value(child, 1);
    const char* text = nullptr;
    // The lookup fails for an entry without a text label, which is then passed over. "&s" borrows
    // the string from props, so the comparison must come before props is released.
    if (g_variant_lookup(props, "label", "&s", &text) && label == text) found = id;
    g_variant_unref(props);
    g_variant_unref(child);
    g_variant_unref(boxed);
  }
  g_variant_unref(children);
  g_variant_unref(root);
  return found;
}

struct MenuCase {
  const char* label;
  bool quits;
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.label; }

class TrayMenuTest : public TrayTest, public ::testing::WithParamInterface<MenuCase> {};

// A host opens the menu (GetLayout), finds the entry by its text and sends "clicked" for its id. The
// application's handler then ends the item, as quitting does: the click's reply has gone out by then.
TEST_P(TrayMenuTest, ClickedEntryReachesItsAction) {
  FakeStatusWatcher watcher;
  watcher.start();
  startItem();
  ASSERT_TRUE(watcher.waitForRegistrations(1));
  int opened = 0, quit = 0;
  // The handler destroys the item while the item's own signal is being delivered, so the item must
  // not rely on its members once its handlers have run.
  item->signalOpen().connect([&] { ++opened; item.reset(); });
  item->signalQuit().connect([&] { ++quit; item.reset(); });
  // Copied while the item exists, so that the calls below need not go through a pointer the
  // handlers reset.
  std::string service = item->serviceName();

  std::string error;
  // Parent 0 is the root, depth -1 asks for all levels, and an empty name list asks for all
  // properties.
  GVariant* layout = callAndWait(watcher.connection(), service, "/MenuBar", "com.canonical.dbusmenu", "GetLayout",
                                 g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)), &error);
  ASSERT_TRUE(layout) << error;
  EXPECT_GE(menuEntryId(layout, "Åpne Tarvolind"), 0);
  EXPECT_GE(menuEntryId(layout, "Avslutt"), 0);
  int id = menuEntryId(layout, GetParam().label);
  g_variant_unref(layout);
  ASSERT_GE(id, 0);

  GVariant* r = callAndWait(watcher.connection(), service, "/MenuBar", "com.canonical.dbusmenu", "Event",
                            g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0u), &error);
  ASSERT_TRUE(r) << error;
  g_variant_unref(r);
  ASSERT_TRUE(spinUntil([&] { return opened + quit > 0; }));
  // The wait above ends at the first handler; this pause gives a second one time to show, so the
  // zero expected for the other action means something.
  spinFor(std::chrono::milliseconds(100));
  EXPECT_EQ(quit, GetParam().quits ? 1 : 0);
  EXPECT_EQ(opened, GetParam().quits ? 0 : 1);
  EXPECT_FALSE(item);
}

// Test names may hold only letters, digits and underscores, so they are made from the flag and not
// from a label such as "Åpne Tarvolind".
INSTANTIATE_TEST_SUITE_P(Entries, TrayMenuTest,
                         ::testing::Values(MenuCase{"Avslutt", true}, MenuCase{"Åpne Tarvolind", false}),
                         [](const auto& info) { return std::string(info.param.quits ? "Quit" : "Open"); });

}  // namespace
}  // namespace tv::test
