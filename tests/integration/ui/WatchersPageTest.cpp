// The watchers page against a real store: the frame and the header, the cards of active and paused
// watchers, the empty page, and "Sjekk alle nå" running a pass on a scripted engine: the activity
// strip while it runs, then the last-check strip.
#include <gtkmm/window.h>

#include <vector>

#include "WatchersStore.hpp"
#include "platform/ui/ReduceMotion.hpp"
#include "ui/Harness.hpp"
#include "views/tl/Theme.hpp"
#include "views/watchers/WatchersPage.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;
using tv::test::WatchersStore;

namespace {

// Three watchers, the second one paused: a named round trip with hits, a paused one checked days
// ago, and an unnamed one way never checked.
struct ThreeWatchers : WatchersStore {
  std::int64_t usa = 0, paused = 0, asia = 0;
  ThreeWatchers() {
    tv::Search a = watcher("USA i business", "OSL,CPH", "JFK,EWR", 20, 40);
    a.returnDateFrom = day(50);
    a.returnDateTo = day(60);
    a.cabins = {"business", "first"};
    a.includePartners = true;
    usa = add(a);
    checked(usa, 2 * 3600 + 120, 4);
    hits(usa, 3);

    tv::Search p = watcher("Høstferie", "BGO", "LHR", 90, 97);
    p.cabins = {"premeco"};
    paused = add(p, false);
    checked(paused, 3 * 86400 + 60);

    tv::Search o = watcher("", "osl", "BKK,HKT", 10, 12);
    o.cabins = {"economy", "business"};
    asia = add(o);
    state().reload();
  }
};

std::vector<Gtk::Widget*> childrenOf(Gtk::Widget& box) {
  std::vector<Gtk::Widget*> out;
  for (auto* c = box.get_first_child(); c; c = c->get_next_sibling()) out.push_back(c);
  return out;
}

}  // namespace

class WatchersPageScene : public ui::SceneTest {};

TEST_F(WatchersPageScene, ActiveAndPausedWatchers) {
  ThreeWatchers store;
  ui::Scene scene("watchers-page", 1200, 620);
  tv::ui::WatchersPage page(store.state(), store.worker);
  scene.setContent(page);
  scene.show();

  auto& section = page.section();
  EXPECT_EQ(tv::ui::WatchersPage::kTitle, "Overvåkere");
  EXPECT_EQ(section.enabledPill().get_text(), "2 aktive");
  EXPECT_TRUE(section.checkAllButton().get_sensitive());
  EXPECT_FALSE(section.emptyState().get_visible());
  EXPECT_FALSE(section.activityPlace().get_visible()) << "no pass runs";
  EXPECT_EQ(section.lastCheckStrip(), nullptr) << "no pass was recorded";

  // One card per watcher, in id order, the paused one among them.
  ASSERT_EQ(section.cardCount(), 3u);
  auto cards = childrenOf(section.list());
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0], section.card(store.usa));
  EXPECT_EQ(cards[1], section.card(store.paused));
  EXPECT_EQ(cards[2], section.card(store.asia));

  auto& usa = *section.card(store.usa);
  EXPECT_EQ(usa.nameLabel().get_text(), "USA i business");
  EXPECT_EQ(usa.tagLabel().get_text(), "SAS + PARTNERE");
  EXPECT_EQ(usa.routeLabel().get_text(), "OSL, CPH ⇄ JFK, EWR");
  EXPECT_TRUE(usa.returnLabel().get_visible());
  EXPECT_EQ(usa.cabinBadge().get_text(), "Business · First");
  EXPECT_EQ(usa.statusLabel().get_text(), "Sjekket 2 t siden");
  EXPECT_EQ(usa.hitBadge().get_text(), "3 treff");
  EXPECT_EQ(usa.hitBadge().look().text, tv::ui::Theme::resolve(tv::TL::success));
  EXPECT_TRUE(usa.enableSwitch().get_active());
  EXPECT_DOUBLE_EQ(usa.card().get_opacity(), 1.0);

  auto& paused = *section.card(store.paused);
  EXPECT_EQ(paused.statusLabel().get_text(), "Pauset");
  EXPECT_TRUE(paused.statusLabel().has_css_class("tl-paused"));
  EXPECT_DOUBLE_EQ(paused.card().get_opacity(), 0.6);
  EXPECT_FALSE(paused.enableSwitch().get_active());
  EXPECT_EQ(paused.hitBadge().get_text(), "0 treff");

  auto& asia = *section.card(store.asia);
  EXPECT_EQ(asia.nameLabel().get_text(), "osl → BKK,HKT") << "the stored texts, unchanged";
  EXPECT_EQ(asia.routeLabel().get_text(), "OSL → BKK, HKT");
  EXPECT_EQ(asia.tagLabel().get_text(), "SAS");
  EXPECT_FALSE(asia.returnLabel().get_visible()) << "one way: one date line";
  EXPECT_EQ(asia.statusLabel().get_text(), "Ikke sjekket enda");
  EXPECT_EQ(asia.cabinBadge().get_text(), "Business · Økonomi");

  // The frame: a column of at most 1000 centred in the page, padded 22; the fixed blocks hold.
  ui::Rect col = ui::screenBounds(page.column());
  ui::Rect win = ui::screenBounds(scene.window());
  EXPECT_EQ(col.width, 1000 - 2 * 22);
  EXPECT_EQ(col.x - win.x, (1200 - 1000) / 2 + 22);
  EXPECT_EQ(ui::screenBounds(section).y - win.y, 22);
  ui::Rect nameBlock = ui::screenBounds(*usa.nameLabel().get_parent()->get_parent());
  EXPECT_EQ(nameBlock.width, 230);
  ui::Rect first = ui::screenBounds(*cards[0]), second = ui::screenBounds(*cards[1]);
  EXPECT_EQ(second.y - (first.y + first.height), 10) << "cards 10 apart";
  scene.shoot("three");

  // The pointer over the paused card: the ring shows, at full strength over the dimmed card.
  ui::moveTo(paused.card(), 0.45, 0.5);
  ASSERT_TRUE(ui::waitFor([&] { return paused.hovering(); }));
  EXPECT_TRUE(paused.ring().has_css_class("tl-hovering"));
  EXPECT_FALSE(usa.hovering());
  EXPECT_DOUBLE_EQ(paused.ring().get_opacity(), 1.0);
  ui::settle(scene.window());
  scene.shoot("hover-paused");
  ui::moveTo(section.enabledPill());
  ASSERT_TRUE(ui::waitFor([&] { return !paused.hovering(); }));
  EXPECT_FALSE(paused.ring().has_css_class("tl-hovering"));

  ui::useDark(true);
  scene.shoot("three-dark");
}

TEST_F(WatchersPageScene, EmptyPageStillChecks) {
  WatchersStore store;
  store.state().reload();
  ui::Scene scene("watchers-page", 900, 360);
  tv::ui::WatchersPage page(store.state(), store.worker);
  scene.setContent(page);
  scene.show();
  auto& section = page.section();
  EXPECT_EQ(section.enabledPill().get_text(), "0 aktive");
  EXPECT_TRUE(section.emptyState().get_visible());
  EXPECT_FALSE(section.list().get_visible());
  EXPECT_EQ(section.emptyText().get_text(), "Ingen overvåkere ennå. Fyll inn reisedetaljer over og trykk Søk.");
  EXPECT_EQ(section.cardCount(), 0u);
  EXPECT_TRUE(section.checkAllButton().get_sensitive());
  scene.shoot("empty");

  // The pass finds no enabled watcher: it stores no summary, and no last-check strip comes.
  ui::click(section.checkAllButton());
  ui::spin(200ms);
  EXPECT_FALSE(store.worker.isRunning());
  EXPECT_FALSE(store.db().get("last_poll").has_value());
  EXPECT_EQ(section.lastCheckStrip(), nullptr);
  EXPECT_TRUE(store.engine.runs.empty());
}

TEST_F(WatchersPageScene, CheckAllRunsAPassThenShowsItsSummary) {
  WatchersStore store;
  tv::Search s = store.watcher("Thailand", "OSL", "BKK", 12, 13);
  s.includePartners = true;
  s.cabins = {"business"};
  const std::int64_t id = store.add(s);
  store.state().reload();
  // Each day takes a while, so the pass can be watched; the second day has a business seat.
  store.engine.captureDelay = 700ms;
  store.engine.answer = [](const std::string& o, const std::string& d, const std::string& day) -> std::optional<std::string> {
    if (tv::test::dashedDay(day) != WatchersStore::day(13)) return tv::test::awardText({});
    return tv::test::awardText({tv::test::flightOn(tv::test::dashedDay(day), o, d, "SK973", {{"business", 2}})});
  };

  ui::Scene scene("watchers-page", 1000, 420);
  tv::ui::WatchersPage page(store.state(), store.worker);
  scene.setContent(page);
  scene.show();
  auto& section = page.section();
  ui::Rect listBefore = ui::screenBounds(section.list());

  ui::click(section.checkAllButton());
  ASSERT_TRUE(ui::waitFor([&] { return store.worker.isRunning(); }));
  EXPECT_FALSE(section.checkAllButton().get_sensitive()) << "dimmed and off while the pass runs";
  ASSERT_NE(section.activityStrip(), nullptr);
  // The strip comes in on the spring and stands between the header and the list.
  ASSERT_TRUE(ui::waitFor([&] { return section.activityPlace().progress() == 1.0; }, 3s));
  ASSERT_TRUE(ui::waitFor([&] { return store.worker.lookupDone() >= 1; }));
  ui::settle(scene.window(), 3);
  auto* strip = section.activityStrip();
  EXPECT_EQ(strip->statusLabel().get_text(), "Sjekker Thailand — OSL→BKK");
  EXPECT_EQ(strip->countLabel().get_text(), "1 av 2 oppslag");
  EXPECT_DOUBLE_EQ(strip->bar().get_fraction(), 0.5);
  ui::Rect header = ui::screenBounds(section.checkAllButton());
  ui::Rect stripAt = ui::screenBounds(*strip);
  ui::Rect listNow = ui::screenBounds(section.list());
  EXPECT_GT(stripAt.y, header.y + header.height);
  EXPECT_EQ(listNow.y, stripAt.y + stripAt.height + 12) << "the list moved down below the strip";
  EXPECT_GT(listNow.y, listBefore.y);
  scene.shoot("running");

  // A press while the pass runs does nothing: the button is off.
  ui::click(section.checkAllButton());
  EXPECT_EQ(store.engine.runs.size(), 1u);

  // The pass ends: the strip leaves, the button comes back, the summary shows below the list.
  ASSERT_TRUE(ui::waitFor([&] { return !store.worker.isRunning(); }, 10s));
  ASSERT_TRUE(ui::waitFor([&] { return section.activityStrip() == nullptr; }, 3s)) << "the strip has gone";
  EXPECT_FALSE(section.activityPlace().get_visible());
  EXPECT_TRUE(section.checkAllButton().get_sensitive());
  ASSERT_TRUE(ui::waitFor([&] { return section.lastCheckStrip() != nullptr; }));
  auto* last = section.lastCheckStrip();
  EXPECT_EQ(last->statValue(0).get_text(), "1");
  EXPECT_EQ(last->statLabel(0).get_text(), "overvåkere");
  EXPECT_EQ(last->statValue(2).get_text(), "1");
  EXPECT_TRUE(last->newAlertsLabel().get_visible());
  EXPECT_EQ(last->newAlertsLabel().get_text(), "1 nye varsler");
  EXPECT_FALSE(last->soldOutLabel().get_visible());
  EXPECT_GT(ui::screenBounds(*last).y, ui::screenBounds(section.list()).y);
  // The card follows the pass: checked now, one hit.
  ASSERT_TRUE(ui::waitFor([&] { return section.card(id)->hitBadge().get_text() == "1 treff"; }));
  EXPECT_EQ(section.card(id)->statusLabel().get_text(), "Sjekket akkurat nå");
  EXPECT_TRUE(store.db().get("last_poll").has_value());
  ui::settle(scene.window(), 3);
  scene.shoot("after-pass");
}

TEST_F(WatchersPageScene, UnderReduceMotionTheStripComesAndGoesAtOnce) {
  ui::useReduceMotion(true);
  WatchersStore store;
  tv::Search s = store.watcher("Bangkok", "OSL", "BKK", 12, 13);
  store.add(s);
  store.state().reload();
  store.engine.captureDelay = 400ms;
  ui::Scene scene("watchers-page", 1000, 360);
  tv::ui::WatchersPage page(store.state(), store.worker);
  scene.setContent(page);
  scene.show();
  auto& section = page.section();
  ASSERT_TRUE(tv::ui::ReduceMotion::onFor(page));

  ui::click(section.checkAllButton());
  ASSERT_TRUE(ui::waitFor([&] { return store.worker.isRunning(); }));
  ASSERT_TRUE(ui::waitFor([&] { return section.activityStrip() != nullptr; }));
  EXPECT_EQ(section.activityPlace().progress(), 1.0) << "in place at once";
  EXPECT_EQ(section.activityPlace().scale(), 1.0);
  ui::settle(scene.window(), 2);
  scene.shoot("reduce-motion-running");
  ASSERT_TRUE(ui::waitFor([&] { return !store.worker.isRunning(); }, 10s));
  ASSERT_TRUE(ui::waitFor([&] { return !section.activityPlace().shown(); }));
  EXPECT_EQ(section.activityStrip(), nullptr) << "gone at once";
  // Both days answered nothing: the error line of the watcher shows in the last-check strip.
  ASSERT_TRUE(ui::waitFor([&] { return section.lastCheckStrip() != nullptr; }));
  EXPECT_TRUE(section.lastCheckStrip()->errorBox().get_visible());
}
