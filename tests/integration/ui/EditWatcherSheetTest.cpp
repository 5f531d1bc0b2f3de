// The edit sheet opened from a card's menu over a real store: seeded from the stored watcher,
// changed with clicks and typing, saved (the store's row as the sheet's save says, the flags of the
// row untouched); the "Lagre" rule, "Avbryt" and Escape; a reload or a pass while it is open keeps
// every field; a watcher deleted meanwhile is not written.
#include <gtkmm/entry.h>

#include "DialogDriving.hpp"
#include "WatchersStore.hpp"
#include "ui/Harness.hpp"
#include "views/actions/RunPollNow.hpp"
#include "views/watchers/WatchersPage.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;
using tv::Cabin;
using tv::WatcherAction;
using tv::test::WatchersStore;

namespace {

struct OneWatcher : WatchersStore {
  std::int64_t id = 0;
  explicit OneWatcher(bool roundTrip = true) {
    tv::Search s = watcher("USA", "OSL,CPH", "JFK,EWR", 20, 40);
    if (roundTrip) {
      s.returnDateFrom = day(50);
      s.returnDateTo = day(60);
    }
    s.cabins = {"business"};
    s.minSeats = 2;
    s.maxStops = 1;
    id = add(s, false);
    checked(id, 3600, 7);
    db().set("lookup_cursor_" + std::to_string(id), "60");
    state().reload();
  }
};

struct SheetScene {
  ui::Scene scene;
  tv::ui::WatchersPage page;
  explicit SheetScene(WatchersStore& store) : scene("edit-sheet", 1000, 700), page(store.state(), store.worker) {
    scene.setContent(page);
    scene.show();
  }
  // "Rediger søket…" from the card's menu; the sheet placed over the page with the keyboard.
  tv::ui::EditWatcherSheet& open(std::int64_t id) {
    auto& menu = page.section().card(id)->menu();
    ui::click(menu);
    EXPECT_TRUE(ui::waitFor([&] { return menu.open() && menu.menuPopover().get_mapped(); }));
    ui::settle(menu.menuPopover(), 2);
    ui::click(menu.item(WatcherAction::edit));
    EXPECT_TRUE(ui::waitFor([&] { return page.dialogs().sheet(id) != nullptr; }));
    auto& sheet = *page.dialogs().sheet(id);
    EXPECT_TRUE(ui::placeOver(sheet, scene.window()));
    return sheet;
  }
  bool closed(std::int64_t id) {
    return ui::waitFor([&] { return page.dialogs().sheet(id) == nullptr; });
  }
};

void retype(Gtk::Entry& e, const std::string& text) {
  ui::click(e);
  ui::press("ctrl+a");
  ui::type(text);
}

tv::Date dayDate(const std::string& d) { return tv::DateFmt::iso.parse(d).value_or(0); }

}  // namespace

class EditWatcherSheetScene : public ui::SceneTest {};

TEST_F(EditWatcherSheetScene, SeededChangedAndSaved) {
  OneWatcher store;
  const tv::Search before = store.stored(store.id);
  SheetScene s(store);
  auto& sheet = s.open(store.id);

  // Seeded from the stored watcher.
  EXPECT_TRUE(sheet.get_modal());
  EXPECT_EQ(sheet.get_transient_for(), &s.scene.window());
  EXPECT_EQ(sheet.get_width(), 580);
  EXPECT_EQ(sheet.titleLabel().get_text(), "Rediger «USA»");
  EXPECT_EQ(sheet.originEntry().get_text(), "OSL, CPH");
  EXPECT_EQ(sheet.destinationEntry().get_text(), "JFK, EWR");
  EXPECT_EQ(sheet.outboundField().from(), dayDate(store.day(20)));
  EXPECT_EQ(sheet.outboundField().to(), dayDate(store.day(40)));
  EXPECT_TRUE(sheet.returnField().get_visible());
  EXPECT_EQ(sheet.returnField().from(), dayDate(store.day(50)));
  EXPECT_TRUE(sheet.roundTripToggle().get_active());
  for (Cabin c : Cabin::allCases)
    EXPECT_EQ(sheet.chip(c).has_css_class("tl-selected"), c == Cabin::business) << c.rawValue();
  EXPECT_EQ(sheet.seats().value(), 2);
  EXPECT_EQ(sheet.stops().value(), 1);
  EXPECT_FALSE(sheet.partnersToggle().get_active());
  EXPECT_EQ(sheet.nameEntry().get_text(), "USA");
  EXPECT_EQ(sheet.nameEntry().get_placeholder_text(), "F.eks. USA i business");
  EXPECT_TRUE(sheet.saveButton().get_sensitive());
  EXPECT_EQ(ui::screenBounds(sheet.originField()).width, 200);
  EXPECT_EQ(ui::screenBounds(sheet.destinationField()).width, 580 - 2 * 22 - 200 - 12) << "the rest of the row";
  ui::shootWith(s.scene, sheet, "seeded");
  ui::useDark(true);
  ui::shootWith(s.scene, sheet, "seeded-dark");
  ui::useDark(false);

  // Changed as a person would: a destination picked from the suggestions, which lie over the rows
  // below the airports.
  ui::click(sheet.destinationEntry());
  ui::press("End");
  ui::type(", bk");
  ASSERT_TRUE(ui::waitFor([&] { return sheet.destinationField().dropdownShown() && sheet.destinationField().dropdown().get_mapped(); }));
  auto* bkk = sheet.destinationField().suggestionList().row("BKK");
  ASSERT_NE(bkk, nullptr);
  ui::Rect list = ui::screenBounds(sheet.destinationField().suggestionList());
  EXPECT_GT(list.y + list.height, ui::screenBounds(sheet.outboundField()).y + 20) << "over the dates row";
  ui::settle(sheet.destinationField().dropdown(), 3);
  ui::shootWith(s.scene, sheet, "suggestions");
  ui::moveTo(*bkk, 0.2, 0.2);  // the first motion into the dropdown is its crossing
  ui::click(*bkk);
  EXPECT_EQ(sheet.destinationEntry().get_text(), "JFK, EWR, BKK");
  EXPECT_EQ(sheet.draft().destination, "JFK, EWR, BKK");
  retype(sheet.originEntry(), "osl, cph, bgo");
  ui::click(sheet.chip(Cabin::economy));
  ui::click(sheet.chip(Cabin::business));
  EXPECT_TRUE(sheet.chip(Cabin::economy).has_css_class("tl-selected"));
  EXPECT_FALSE(sheet.chip(Cabin::business).has_css_class("tl-selected"));
  for (int i = 0; i < 9; ++i) ui::click(sheet.seats().plus());
  EXPECT_EQ(sheet.seats().value(), 9) << "seats stop at 9";
  ui::click(sheet.stops().minus());
  ui::click(sheet.stops().minus());
  EXPECT_EQ(sheet.stops().value(), 0) << "stops stop at 0";
  ui::click(sheet.partnersToggle());
  retype(sheet.nameEntry(), "  USA og Asia  ");
  EXPECT_EQ(sheet.titleLabel().get_text(), "Rediger «USA»") << "the title keeps the stored name";
  ui::click(sheet.roundTripToggle());
  EXPECT_FALSE(sheet.returnField().get_visible());
  ui::settle(sheet, 3);
  ui::shootWith(s.scene, sheet, "changed");

  ui::click(sheet.saveButton());
  ASSERT_TRUE(s.closed(store.id));
  const tv::Search after = store.stored(store.id);
  EXPECT_EQ(after.origin, "OSL,CPH,BGO");
  EXPECT_EQ(after.destination, "JFK,EWR,BKK");
  EXPECT_EQ(after.cabins, (std::set<std::string>{"economy"}));
  EXPECT_EQ(after.minSeats, 9);
  EXPECT_EQ(after.maxStops, 0);
  EXPECT_TRUE(after.includePartners);
  EXPECT_EQ(after.name, "USA og Asia");
  EXPECT_EQ(after.dateFrom, store.day(20));
  EXPECT_EQ(after.dateTo, store.day(40));
  EXPECT_EQ(after.returnDateFrom, "") << "one way now";
  EXPECT_EQ(after.returnDateTo, "");
  // The row's flag, last check and found count stay; the rotation starts afresh.
  EXPECT_FALSE(after.enabled);
  EXPECT_EQ(after.lastChecked, before.lastChecked);
  EXPECT_EQ(after.lastFound, 7);
  EXPECT_FALSE(store.db().get("lookup_cursor_" + std::to_string(store.id)).has_value());
  auto* card = s.page.section().card(store.id);
  ASSERT_TRUE(ui::waitFor([&] { return card->nameLabel().get_text() == "USA og Asia"; }));
  EXPECT_EQ(card->routeLabel().get_text(), "OSL, CPH, BGO → JFK, EWR, BKK");
  EXPECT_EQ(card->cabinBadge().get_text(), "Økonomi");
}

TEST_F(EditWatcherSheetScene, TheSaveRuleAvbrytAndEscape) {
  OneWatcher store(false);
  const tv::Search before = store.stored(store.id);
  SheetScene s(store);
  auto& sheet = s.open(store.id);
  EXPECT_FALSE(sheet.returnField().get_visible()) << "one way: no return window";

  // Blanks only: "Lagre" is off, and Return saves nothing.
  retype(sheet.originEntry(), "   ");
  EXPECT_FALSE(sheet.saveButton().get_sensitive());
  ui::press("Return");
  ui::spin(100ms);
  EXPECT_NE(s.page.dialogs().sheet(store.id), nullptr);
  EXPECT_EQ(store.stored(store.id), before);
  retype(sheet.originEntry(), "BGO");
  EXPECT_TRUE(sheet.saveButton().get_sensitive());
  // The same for a destination of blanks (a tab cannot be typed into a field: it moves the focus).
  retype(sheet.destinationEntry(), "  ");
  EXPECT_FALSE(sheet.saveButton().get_sensitive());
  ui::settle(sheet, 2);
  ui::shootWith(s.scene, sheet, "save-off");

  // "Avbryt" drops every change.
  ui::click(sheet.cancelButton());
  ASSERT_TRUE(s.closed(store.id));
  EXPECT_EQ(store.stored(store.id), before);

  // Again, the sheet seeded afresh; switching round trip on shows the return window at the outbound
  // start. Escape closes it without writing.
  auto& again = s.open(store.id);
  EXPECT_EQ(again.originEntry().get_text(), "OSL, CPH");
  ui::click(again.roundTripToggle());
  EXPECT_TRUE(again.returnField().get_visible());
  EXPECT_EQ(again.returnField().from(), dayDate(store.day(20)));
  EXPECT_EQ(again.returnField().to(), dayDate(store.day(20)));
  // Escape in a date window's popover closes only the popover.
  ui::click(again.outboundField().button());
  ASSERT_TRUE(ui::waitFor([&] { return again.outboundField().open(); }));
  ui::press("Escape");
  ASSERT_TRUE(ui::waitFor([&] { return !again.outboundField().open(); }));
  EXPECT_TRUE(again.get_visible());
  ui::click(again.nameEntry());
  ui::press("Escape");
  ASSERT_TRUE(s.closed(store.id));
  EXPECT_EQ(store.stored(store.id), before);

  // Saved with round trip on: the return window's two day texts are stored.
  auto& third = s.open(store.id);
  ui::click(third.roundTripToggle());
  ui::click(third.nameEntry());
  ui::press("Return");  // "Lagre" is the sheet's default
  ASSERT_TRUE(s.closed(store.id));
  EXPECT_EQ(store.stored(store.id).returnDateFrom, store.day(20));
  EXPECT_EQ(store.stored(store.id).returnDateTo, store.day(20));
}

TEST_F(EditWatcherSheetScene, AReloadOrAPassKeepsEveryField) {
  OneWatcher store;
  store.db().toggleSearch(store.id);  // enabled, so a pass looks it up
  store.state().reload();
  store.engine.captureDelay = 20ms;
  SheetScene s(store);
  auto& sheet = s.open(store.id);
  retype(sheet.originEntry(), "TRD, SVG");
  ui::click(sheet.chip(Cabin::first));
  ui::click(sheet.seats().plus());
  retype(sheet.nameEntry(), "Nytt nav");
  const int caret = sheet.nameEntry().get_position();

  // A pass runs to its end and reloads the state; then a plain reload.
  tv::runPollNow(store.worker);
  ASSERT_TRUE(ui::waitFor([&] { return store.worker.isRunning(); }));
  ASSERT_TRUE(ui::waitFor([&] { return !store.worker.isRunning(); }, 10s));
  store.state().reload();
  ui::spin(100ms);
  ASSERT_EQ(s.page.dialogs().sheet(store.id), &sheet) << "the same sheet, still open";
  EXPECT_TRUE(sheet.get_visible());
  EXPECT_EQ(sheet.originEntry().get_text(), "TRD, SVG");
  EXPECT_EQ(sheet.nameEntry().get_text(), "Nytt nav");
  EXPECT_EQ(sheet.nameEntry().get_position(), caret);
  EXPECT_TRUE(sheet.nameEntry().has_focus() || sheet.get_focus() == sheet.nameEntry().get_first_child() ||
              sheet.get_focus()->is_ancestor(sheet.nameEntry()));
  EXPECT_TRUE(sheet.chip(Cabin::first).has_css_class("tl-selected"));
  EXPECT_EQ(sheet.seats().value(), 3);
  ui::type("n");
  EXPECT_EQ(sheet.nameEntry().get_text(), "Nytt navn") << "typing carries on where it was";
  ui::shootWith(s.scene, sheet, "after-reload");

  // The watcher deleted elsewhere: the reload removes its card, not its sheet; saving then writes
  // nothing (its rotation position stays as the delete left it) and closes the sheet.
  store.db().set("lookup_cursor_" + std::to_string(store.id), "60");
  store.db().deleteSearch(store.id);
  store.state().reload();
  ASSERT_TRUE(ui::waitFor([&] { return s.page.section().card(store.id) == nullptr; }));
  ASSERT_EQ(s.page.dialogs().sheet(store.id), &sheet);
  EXPECT_TRUE(sheet.get_visible());
  ui::click(sheet.saveButton());
  ASSERT_TRUE(s.closed(store.id));
  EXPECT_FALSE(store.exists(store.id));
  EXPECT_EQ(tv::test::countOf("SELECT COUNT(*) FROM searches"), 0);
  EXPECT_EQ(store.db().get("lookup_cursor_" + std::to_string(store.id)), "60");
}
