// Watcher cards on the page against a real store, driven by clicks and keys: the "…" menu and its
// entries, pausing from the switch (one write of the flag, never one from a sync), renaming through
// the prompt, deleting after the confirmation.
#include <gtkmm/entry.h>

#include "DialogDriving.hpp"
#include "WatchersStore.hpp"
#include "ui/Harness.hpp"
#include "views/tl/model/Symbols.hpp"
#include "views/watchers/WatchersPage.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;
using tv::WatcherAction;
using tv::test::WatchersStore;

namespace {

struct TwoWatchers : WatchersStore {
  std::int64_t usa = 0, asia = 0;
  TwoWatchers() {
    tv::Search a = watcher("USA i business", "OSL,CPH", "JFK,EWR", 20, 40);
    usa = add(a);
    checked(usa, 600);
    hits(usa, 2);
    tv::Search b = watcher("", "OSL", "BKK", 10, 12);
    asia = add(b);
    state().reload();
  }
};

struct PageScene {
  ui::Scene scene;
  tv::ui::WatchersPage page;
  PageScene(WatchersStore& store, int height = 360)
      : scene("watcher-card", 1000, height), page(store.state(), store.worker) {
    scene.setContent(page);
    scene.show();
  }
  tv::ui::WatcherCard& card(std::int64_t id) { return *page.section().card(id); }
  // Opens the card's menu with a click, as a person would.
  tv::ui::WatcherActionMenu& openMenu(std::int64_t id) {
    auto& m = card(id).menu();
    ui::click(m);
    EXPECT_TRUE(ui::waitFor([&] { return m.open() && m.menuPopover().get_mapped(); }));
    ui::settle(m.menuPopover(), 3);
    return m;
  }
  void choose(std::int64_t id, WatcherAction a) {
    auto& m = openMenu(id);
    ui::click(m.item(a));
    EXPECT_TRUE(ui::waitFor([&] { return !m.open(); }));
  }
};

}  // namespace

class WatcherCardScene : public ui::SceneTest {};

TEST_F(WatcherCardScene, TheMenuAndItsEntries) {
  TwoWatchers store;
  PageScene s(store);
  auto& m = s.openMenu(store.usa);
  struct Row {
    WatcherAction action;
    const char* text;
    const char* symbol;
    bool destructive;
  };
  const Row rows[] = {
      {WatcherAction::toggle, "Pause", "pause", false},
      {WatcherAction::edit, "Rediger søket…", "slider.horizontal.3", false},
      {WatcherAction::rename, "Gi nytt navn…", "pencil", false},
      {WatcherAction::remove, "Slett…", "trash", true},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(m.itemText(r.action).get_text(), r.text);
    EXPECT_EQ(m.itemImage(r.action).get_icon_name().raw(), std::string(tv::TL::iconFor(r.symbol))) << r.text;
    EXPECT_EQ(m.item(r.action).has_css_class("tl-destructive"), r.destructive) << r.text;
    EXPECT_TRUE(m.item(r.action).get_mapped()) << r.text;
  }
  // The divider stands between "Gi nytt navn…" and "Slett…".
  EXPECT_EQ(m.divider().get_prev_sibling(), &m.item(WatcherAction::rename));
  EXPECT_EQ(m.divider().get_next_sibling(), &m.item(WatcherAction::remove));
  s.scene.shootScreen("menu");
  ui::useDark(true);
  s.scene.shootScreen("menu-dark");
  ui::useDark(false);
  ui::press("Escape");
  EXPECT_TRUE(ui::waitFor([&] { return !m.open(); }));
}

TEST_F(WatcherCardScene, TheSwitchWritesTheFlagOnce) {
  TwoWatchers store;
  tv::test::recordEnabledWrites();
  PageScene s(store);
  auto& card = s.card(store.usa);
  ASSERT_TRUE(card.enableSwitch().get_active());

  // The switch moves its knob before it takes the new value.
  ui::click(card.enableSwitch());
  ASSERT_TRUE(ui::waitFor([&] { return tv::test::enabledWrites(store.usa) > 0; }));
  EXPECT_EQ(tv::test::enabledWrites(store.usa), 1);
  EXPECT_FALSE(store.stored(store.usa).enabled);
  ASSERT_TRUE(ui::waitFor([&] { return card.statusLabel().get_text() == "Pauset"; }));
  EXPECT_DOUBLE_EQ(card.card().get_opacity(), 0.6);
  EXPECT_FALSE(card.enableSwitch().get_active());
  EXPECT_EQ(s.page.section().enabledPill().get_text(), "1 aktive");
  EXPECT_EQ(card.menu().itemText(WatcherAction::toggle).get_text(), "Start");
  EXPECT_EQ(card.menu().itemImage(WatcherAction::toggle).get_icon_name().raw(), std::string(tv::TL::iconFor("play")));
  EXPECT_EQ(card.hitBadge().get_text(), "2 treff") << "a paused watcher keeps its hits";

  // Reloads (another card, a pass ending) sync the switch without writing anything.
  for (int i = 0; i < 3; ++i) {
    store.state().reload();
    ui::spin(30ms);
  }
  EXPECT_EQ(tv::test::enabledWrites(store.usa), 1);
  EXPECT_EQ(tv::test::enabledWrites(store.asia), 0);
  ui::settle(s.scene.window());
  s.scene.shoot("paused");

  // "Start" from the menu: one more write, the card comes back at full strength.
  s.choose(store.usa, WatcherAction::toggle);
  EXPECT_EQ(tv::test::enabledWrites(store.usa), 2);
  ASSERT_TRUE(ui::waitFor([&] { return card.enableSwitch().get_active(); }));
  EXPECT_EQ(card.statusLabel().get_text(), "Sjekket 10 min siden");
  EXPECT_DOUBLE_EQ(card.card().get_opacity(), 1.0);

  // A switch flip whose write the store cannot make springs back to the stored flag.
  store.db().execute("CREATE TRIGGER refuse_pause BEFORE UPDATE OF enabled ON searches BEGIN SELECT RAISE(ABORT, 'nei'); END");
  ui::click(card.enableSwitch());
  ui::spin(300ms);
  EXPECT_TRUE(card.enableSwitch().get_active());
  EXPECT_TRUE(store.stored(store.usa).enabled);
}

TEST_F(WatcherCardScene, RenameThroughThePrompt) {
  TwoWatchers store;
  PageScene s(store);
  auto& dialogs = s.page.dialogs();

  // An unnamed watcher's field opens empty (never the display name), its placeholder shown.
  s.choose(store.asia, WatcherAction::rename);
  ASSERT_NE(dialogs.renamePrompt(store.asia), nullptr);
  Gtk::Entry& entry = *dialogs.renameEntry(store.asia);
  EXPECT_EQ(entry.get_text(), "");
  EXPECT_EQ(entry.get_placeholder_text(), "F.eks. Høstferie");
  auto& prompt = ui::windowOf(dialogs.renamePrompt(store.asia)->gobj());
  ASSERT_TRUE(ui::placeOver(prompt, s.scene.window()));
  EXPECT_NE(ui::findLabel(prompt, "Gi søket nytt navn"), nullptr);
  EXPECT_NE(ui::findLabel(prompt, "Navnet vises på overvåkeren og grupperer treffene på Treff-siden."), nullptr);
  ui::shootWith(s.scene, prompt, "rename-empty");

  ui::click(entry);
  ui::type("  Påske i Asia ");
  EXPECT_EQ(entry.get_text(), "  Påske i Asia ");
  // A reload (a pass finishing) while the prompt is open: the prompt and the typing stay.
  store.state().reload();
  ui::spin(50ms);
  ASSERT_NE(dialogs.renamePrompt(store.asia), nullptr);
  EXPECT_TRUE(dialogs.renamePrompt(store.asia)->isOpen());
  EXPECT_EQ(entry.get_text(), "  Påske i Asia ");
  EXPECT_EQ(entry.get_position(), 15) << "the caret stays where typing left it";
  ui::shootWith(s.scene, prompt, "rename-typed");

  ui::press("Return");  // "Lagre" is the default answer
  ASSERT_TRUE(ui::waitFor([&] { return dialogs.renamePrompt(store.asia) == nullptr; }));
  EXPECT_EQ(store.stored(store.asia).name, "Påske i Asia") << "the store trims the name";
  ASSERT_TRUE(ui::waitFor([&] { return s.card(store.asia).nameLabel().get_text() == "Påske i Asia"; }));

  // A named watcher's field opens with its stored name; "Avbryt" changes nothing.
  s.choose(store.usa, WatcherAction::rename);
  Gtk::Entry& second = *dialogs.renameEntry(store.usa);
  EXPECT_EQ(second.get_text(), "USA i business");
  auto& prompt2 = ui::windowOf(dialogs.renamePrompt(store.usa)->gobj());
  ASSERT_TRUE(ui::placeOver(prompt2, s.scene.window()));
  ui::press("ctrl+a");
  ui::type("Noe annet");
  ui::click(*ui::findButton(prompt2, "Avbryt"));
  ASSERT_TRUE(ui::waitFor([&] { return dialogs.renamePrompt(store.usa) == nullptr; }));
  EXPECT_EQ(store.stored(store.usa).name, "USA i business");

  // Only blanks: an empty name, and the card shows the route in its place.
  s.choose(store.usa, WatcherAction::rename);
  auto& prompt3 = ui::windowOf(dialogs.renamePrompt(store.usa)->gobj());
  ASSERT_TRUE(ui::placeOver(prompt3, s.scene.window()));
  ui::press("ctrl+a");
  ui::type("   ");
  ui::click(*ui::findButton(prompt3, "Lagre"));
  ASSERT_TRUE(ui::waitFor([&] { return dialogs.renamePrompt(store.usa) == nullptr; }));
  EXPECT_EQ(store.stored(store.usa).name, "");
  ASSERT_TRUE(ui::waitFor([&] { return s.card(store.usa).nameLabel().get_text() == "OSL,CPH → JFK,EWR"; }));
}

TEST_F(WatcherCardScene, DeleteAfterConfirming) {
  TwoWatchers store;
  // The unnamed watcher's rotation position and a seen row, besides its hits.
  store.hits(store.asia, 2, "OSL-BKK");
  store.db().upsertSeen(store.asia, "2027-01-01-OSL-BKK-SK973", {"business"}, "OSL-BKK 2027-01-01 · SK973");
  store.db().set("lookup_cursor_" + std::to_string(store.asia), "60");
  store.state().reload();
  PageScene s(store);
  auto& dialogs = s.page.dialogs();

  // "Avbryt" keeps everything.
  s.choose(store.asia, WatcherAction::remove);
  ASSERT_NE(dialogs.deleteDialog(store.asia), nullptr);
  auto& ask = ui::windowOf(dialogs.deleteDialog(store.asia)->gobj());
  ASSERT_TRUE(ui::placeOver(ask, s.scene.window()));
  EXPECT_NE(ui::findLabel(ask, "Slette overvåkeren «OSL → BKK»?"), nullptr) << "the display name between the guillemets";
  ASSERT_NE(ui::findButton(ask, "Slett"), nullptr);
  EXPECT_TRUE(ui::findButton(ask, "Slett")->has_css_class("destructive"));
  ui::shootWith(s.scene, ask, "delete-confirm");
  ui::click(*ui::findButton(ask, "Avbryt"));
  ASSERT_TRUE(ui::waitFor([&] { return dialogs.deleteDialog(store.asia) == nullptr; }));
  EXPECT_TRUE(store.exists(store.asia));

  // "Slett": the watcher, its seen rows and its hits go; its rotation position stays, as the
  // store's delete leaves it. The other watcher keeps all of its own.
  s.choose(store.asia, WatcherAction::remove);
  auto& ask2 = ui::windowOf(dialogs.deleteDialog(store.asia)->gobj());
  ASSERT_TRUE(ui::placeOver(ask2, s.scene.window()));
  ui::click(*ui::findButton(ask2, "Slett"));
  ASSERT_TRUE(ui::waitFor([&] { return dialogs.deleteDialog(store.asia) == nullptr; }));
  EXPECT_FALSE(store.exists(store.asia));
  EXPECT_EQ(tv::test::countOf("SELECT COUNT(*) FROM matches WHERE search_id = ?", {store.asia}), 0);
  EXPECT_EQ(tv::test::countOf("SELECT COUNT(*) FROM seen WHERE search_id = ?", {store.asia}), 0);
  EXPECT_EQ(store.db().get("lookup_cursor_" + std::to_string(store.asia)), "60");
  EXPECT_EQ(tv::test::countOf("SELECT COUNT(*) FROM matches WHERE search_id = ?", {store.usa}), 2);
  ASSERT_TRUE(ui::waitFor([&] { return s.page.section().card(store.asia) == nullptr; }));
  EXPECT_EQ(s.page.section().cardCount(), 1u);

  // Deleting the last watcher leaves the empty text.
  s.choose(store.usa, WatcherAction::remove);
  auto& ask3 = ui::windowOf(dialogs.deleteDialog(store.usa)->gobj());
  ASSERT_TRUE(ui::placeOver(ask3, s.scene.window()));
  EXPECT_NE(ui::findLabel(ask3, "Slette overvåkeren «USA i business»?"), nullptr);
  ui::click(*ui::findButton(ask3, "Slett"));
  ASSERT_TRUE(ui::waitFor([&] { return s.page.section().emptyState().get_visible(); }));
  EXPECT_EQ(s.page.section().cardCount(), 0u);
  EXPECT_EQ(s.page.section().enabledPill().get_text(), "0 aktive");
  ui::settle(s.scene.window());
  s.scene.shoot("all-deleted");
}
