// The dashboard against a real store: its tiles and what they lead to, the login pill and the
// banner in every login state, the error strip hidden while a pass runs and its strip shows,
// driven by the pointer, and the search card's texts whole at the main window's default size.
#include <vector>

#include "StateWorker.hpp"
#include "PagesFakes.hpp"
#include "RunTask.hpp"
#include "SampleRecords.hpp"
#include "Uncut.hpp"
#include "engine/Worker.hpp"
#include "models/DateFmt.hpp"
#include "models/TimeFmt.hpp"
#include "platform/ui/ReduceMotion.hpp"
#include "ui/Harness.hpp"
#include "views/dashboard/DashboardView.hpp"
#include "views/search/BoardingPassSearchCard.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;
using tv::Dashboard::Page;
using tv::SASLoginStatus;

namespace {

tv::Search watcher(const std::string& name) {
  tv::Search s = tv::test::sample::watcher("OSL", "JFK", "2030-04-01", "2030-04-03");
  s.name = name;
  return s;
}

tv::Match hit(const std::string& key, bool soldOut, tv::Date foundAt) {
  tv::Match m = tv::test::sample::hit(1, "OSL-JFK", "2030-04-01");
  m.key = key;
  m.seats = 2;
  m.points = 60000;
  m.soldOut = soldOut;
  m.foundAt = foundAt;
  return m;
}

struct Dashboard {
  tv::test::PageStore store;
  tv::test::FakeLogin login;
  tv::test::StateWorker worker;
  std::vector<Page> selected;
  std::unique_ptr<tv::ui::DashboardView> view;

  // Five watchers, two paused; four unsold hits today besides a sold-out one and one of yesterday.
  void fill() {
    auto& db = store.db();
    for (int i = 1; i <= 5; ++i) db.addSearch(watcher("Watcher " + std::to_string(i)));
    // Searches 2 and 4 are switched off by id, which counts on a new store numbering from 1. That
    // leaves 5 - 2 = 3 active.
    db.toggleSearch(2);
    db.toggleSearch(4);
    const tv::Date now = tv::dateNow();
    for (int i = 0; i < 4; ++i) db.recordMatch(hit("2030-04-01-OSL-JFK-SK90" + std::to_string(i), false, now - 60));
    db.recordMatch(hit("2030-04-01-OSL-JFK-SK909:soldout", true, now - 60));
    // 172800 seconds back, so the hit falls outside today at whatever hour the test runs.
    db.recordMatch(hit("2030-04-01-OSL-JFK-SK800", false, now - 86400 * 2));
    // The rows were written straight to the database; the reload brings them into the state the
    // view reads.
    store.state().reload();
  }
  void make() {
    view = std::make_unique<tv::ui::DashboardView>(store.state(), worker, login,
                                                   [this](Page p) { selected.push_back(p); });
  }
  // Stores the summary under "last_poll" and reloads, so the view meets it as the result of a
  // finished pass without one being run. It works both before and after make().
  void setSummary(std::vector<std::string> errors, std::int64_t fetched, tv::Date at) {
    tv::PollSummary p;
    p.at = at;
    p.fetched = fetched;
    p.errors = std::move(errors);
    store.db().set("last_poll", *p.toJson());
    store.state().reload();
  }
};

// The pointer is copied into the coroutine's frame, so the worker has to outlive the pass.
tv::Task<void> pass(tv::Worker* w) { co_await w->pollOnce(); }

}  // namespace

class DashboardScene : public ui::SceneTest {};

TEST_F(DashboardScene, TilesShowTheFiguresAndLeadToTheirPages) {
  // Wide enough for the test locale's "10:26 AM" beside the last tile's note on two lines.
  ui::Scene scene("dashboard", 940, 980);
  Dashboard d;
  d.fill();
  d.make();
  scene.setContent(*d.view);
  scene.show();

  EXPECT_EQ(d.view->statCard(0).title().get_text(), "Overvåkere");
  EXPECT_EQ(d.view->statCard(0).value().get_text(), "3");
  EXPECT_EQ(d.view->statCard(0).sub().get_text(), "aktive · 2 pauset");
  EXPECT_EQ(d.view->statCard(1).value().get_text(), "4") << "sold-out hits and earlier days do not count";
  EXPECT_EQ(d.view->statCard(1).sub().get_text(), "nye i dag");
  EXPECT_EQ(d.view->statCard(2).value().get_text(), "–");
  EXPECT_EQ(d.view->statCard(2).sub().get_text(), "ikke kjørt enda");
  EXPECT_FALSE(d.view->errorPlace().shown());
  EXPECT_FALSE(d.view->loginBanner().get_visible());
  EXPECT_FALSE(d.view->activityPlace().shown());

  // Hovering raises the chevron and draws the accent border; leaving takes both away.
  ui::moveTo(d.view->statCard(1));
  ASSERT_TRUE(ui::waitFor([&] { return d.view->statCard(1).hovering(); }));
  EXPECT_EQ(d.view->statCard(1).chevron().get_opacity(), 1.0);
  EXPECT_TRUE(d.view->statCard(1).card().has_css_class("tl-hover"));
  EXPECT_EQ(d.view->statCard(0).chevron().get_opacity(), 0.4);
  ui::settle(*d.view);
  scene.shoot("tiles-hover");

  ui::click(d.view->statCard(0));
  ui::click(d.view->statCard(1));
  ui::click(d.view->statCard(2), 0.9, 0.5);
  EXPECT_EQ(d.selected, (std::vector<Page>{Page::watchers, Page::hits, Page::watchers}));
  ui::moveTo(d.view->loginPill());
  ASSERT_TRUE(ui::waitFor([&] { return !d.view->statCard(2).hovering(); }));
  EXPECT_EQ(d.view->statCard(2).chevron().get_opacity(), 0.4);
  EXPECT_FALSE(d.view->statCard(2).card().has_css_class("tl-hover"));

  // A pass that finished updates the third tile.
  const tv::Date at = tv::dateNow() - 120;
  d.setSummary({}, 312, at);
  ui::settle(*d.view);
  EXPECT_EQ(d.view->statCard(2).value().get_text().raw(), tv::TimeFmt::shortTime(at));
  EXPECT_EQ(d.view->statCard(2).sub().get_text(), "312 reiser gjennomgått");
  // A note too wide for its tile breaks onto a second line, never cut; the tiles keep one height.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(d.view->statCard(i).sub().get_layout()->is_ellipsized()) << "tile " << i;
    EXPECT_EQ(d.view->statCard(i).card().get_height(), d.view->statCard(0).card().get_height()) << "tile " << i;
  }
  EXPECT_FALSE(d.view->errorPlace().shown()) << "a pass without errors shows no strip";
  scene.shoot("tiles");
}

TEST_F(DashboardScene, EmptyStore) {
  ui::Scene scene("dashboard", 900, 980);
  Dashboard d;
  d.make();
  scene.setContent(*d.view);
  scene.show();
  EXPECT_EQ(d.view->statCard(0).value().get_text(), "0");
  // With nothing paused the text ends after "aktive", without the "· 2 pauset" part seen in the
  // filled store.
  EXPECT_EQ(d.view->statCard(0).sub().get_text(), "aktive");
  EXPECT_EQ(d.view->statCard(1).value().get_text(), "0");
  EXPECT_EQ(d.view->statCard(1).sub().get_text(), "ingen nye i dag");
  scene.shoot("empty");
}

TEST_F(DashboardScene, LoginStates) {
  ui::Scene scene("dashboard", 900, 980);
  Dashboard d;
  d.fill();
  d.make();
  scene.setContent(*d.view);
  scene.show();
  auto& pill = d.view->loginPill();

  EXPECT_EQ(pill.label().get_text(), "Innlogging hos SAS ikke bekreftet ennå");
  EXPECT_TRUE(pill.dot().get_visible());
  EXPECT_FALSE(pill.spinner().get_visible());
  scene.shoot("login-unknown");

  d.login.setStatus(SASLoginStatus::checking);
  ui::settle(*d.view);
  EXPECT_EQ(pill.label().get_text(), "Sjekker innlogging hos SAS…");
  EXPECT_TRUE(pill.spinner().get_visible());
  EXPECT_TRUE(pill.spinner().get_spinning());
  EXPECT_FALSE(pill.dot().get_visible());
  EXPECT_FALSE(d.view->loginBanner().get_visible());
  scene.shoot("login-checking");

  const tv::Date at = tv::dateNow();
  d.login.setStatus(SASLoginStatus::loggedIn(at));
  ui::settle(*d.view);
  EXPECT_EQ(pill.label().get_text().raw(), "Innlogget hos SAS · " + tv::TimeFmt::shortTime(at));
  EXPECT_FALSE(pill.spinner().get_visible());
  EXPECT_FALSE(pill.spinner().get_spinning());
  scene.shoot("login-in");

  // Logged out, with errors from the last pass: the banner, not the strip.
  d.setSummary({"søk 1: tidsavbrudd", "søk 3: tidsavbrudd", "søk 5: ingen svar"}, 0, at);
  // The errors are already stored when the login goes, so both reasons for a notice hold at once
  // and the banner has to win.
  d.login.setStatus(SASLoginStatus::loggedOut);
  ui::settle(*d.view);
  EXPECT_EQ(pill.label().get_text(), "Ikke innlogget hos SAS");
  EXPECT_TRUE(d.view->loginBanner().get_visible());
  EXPECT_FALSE(d.view->errorPlace().shown());
  EXPECT_EQ(d.view->loginBanner().title().get_text(), "Ikke innlogget hos SAS");
  // The title is 16 points in from the banner's edge, and the banner has its faint danger fill.
  const ui::Rect banner = ui::screenBounds(d.view->loginBanner());
  EXPECT_GE(ui::screenBounds(d.view->loginBanner().title()).x - banner.x, 16 + 20 + 14 - 1);
  ui::Image img = ui::render(d.view->loginBanner());
  // One pixel near the top edge, halfway across. A neutral grey has equal red and blue and gives
  // 0, so a difference above 8 needs a real tint.
  const ui::Pixel fill = img.at(banner.width / 2, 4);
  EXPECT_GT(int(fill.r) - int(fill.b), 8) << "a reddish fill";
  ui::settle(*d.view);
  scene.shoot("login-out");

  ui::click(d.view->loginBanner().button());
  EXPECT_EQ(d.login.openCalls, 1);
  EXPECT_TRUE(d.selected.empty()) << "the login button changes no page";

  // The login comes back: the banner goes and the errors show.
  d.login.setStatus(SASLoginStatus::loggedIn(at));
  ui::settle(*d.view);
  EXPECT_FALSE(d.view->loginBanner().get_visible());
  // These two stop the test on failure, because the strip is dereferenced right after.
  ASSERT_TRUE(d.view->errorPlace().shown());
  ASSERT_TRUE(d.view->errorStrip());
  // Three errors are summed up as a count; a single error is shown in its own words, as the
  // running-pass test checks.
  EXPECT_EQ(d.view->errorStrip()->text().get_text(), "3 søk feilet ved siste sjekk — se Overvåkere.");
  // shown() already holds while the strip is still coming in, so the click waits for full
  // progress.
  ASSERT_TRUE(ui::waitFor([&] { return d.view->errorPlace().progress() == 1.0; }, 3s));
  ui::click(*d.view->errorStrip(), 0.95, 0.5);
  EXPECT_EQ(d.selected, std::vector<Page>{Page::watchers});
  ui::useDark(true);
  scene.shoot("errors-dark");
}

TEST_F(DashboardScene, RunningPassHidesTheErrorStrip) {
  ui::Scene scene("dashboard", 900, 980);
  Dashboard d;
  d.fill();
  // Stored before make(), so the view starts with the error strip instead of gaining it later.
  d.setSummary({"søk 1: Fant ingen data for OSL→JFK"}, 0, tv::dateNow() - 600);
  d.make();
  scene.setContent(*d.view);
  scene.show();
  ASSERT_TRUE(d.view->errorPlace().shown());
  ASSERT_TRUE(d.view->errorStrip());
  EXPECT_EQ(d.view->errorStrip()->text().get_text(), "søk 1: Fant ingen data for OSL→JFK");

  // Created before the pass is spawned, so the pass meets it and stays running until release().
  tv::test::HeldEngine engine;
  auto running = tv::spawn("pass", pass(&d.worker));
  ASSERT_TRUE(ui::waitFor([&] { return d.worker.isRunning(); }));
  ui::settle(*d.view);
  EXPECT_TRUE(d.view->activityPlace().shown());
  ASSERT_TRUE(d.view->activityStrip());
  EXPECT_FALSE(d.view->errorPlace().shown());
  // Progress is sampled on each poll of the wait. A jump from 0 straight to 1 would also end the
  // wait, but would leave `between` false.
  bool between = false;
  ASSERT_TRUE(ui::waitFor([&] {
    double p = d.view->activityPlace().progress();
    between = between || (p > 0 && p < 1);
    return p == 1.0;
  }, 3s));
  EXPECT_TRUE(between) << "the strip comes with the spring";
  // shown() turns false at once, while the strip itself is kept until it has left; a null pointer
  // marks the end of that.
  ASSERT_TRUE(ui::waitFor([&] { return d.view->errorStrip() == nullptr; }, 3s)) << "the error strip has left";
  EXPECT_NE(d.view->activityStrip()->statusLabel().get_text().raw().find("OSL"), std::string::npos)
      << "the pass's own status: " << d.view->activityStrip()->statusLabel().get_text();
  scene.shoot("running");

  // The pass ends without errors: the strip leaves, and the error strip does not come back.
  engine.release();
  ASSERT_TRUE(ui::waitFor([&] { return !running.running(); }, 10s));
  ui::settle(*d.view);
  EXPECT_FALSE(d.view->activityPlace().shown());
  EXPECT_FALSE(d.view->errorPlace().shown());
  ASSERT_TRUE(ui::waitFor([&] { return d.view->activityStrip() == nullptr; }, 3s)) << "it leaves, then goes";
  scene.shoot("after-pass");
}

TEST_F(DashboardScene, ReduceMotionShowsTheStripAtOnce) {
  // Set before the view is built, so it applies from the start.
  ui::useReduceMotion(true);
  ui::Scene scene("dashboard", 900, 980);
  Dashboard d;
  d.fill();
  d.make();
  scene.setContent(*d.view);
  scene.show();
  tv::test::HeldEngine engine;
  auto running = tv::spawn("pass", pass(&d.worker));
  ASSERT_TRUE(ui::waitFor([&] { return d.worker.isRunning(); }));
  // No wait for the progress here: it must already be 1.0 after this short settle, where the
  // spring would still be under way.
  ui::settle(*d.view, 1);
  EXPECT_EQ(d.view->activityPlace().progress(), 1.0);
  EXPECT_EQ(d.view->activityPlace().scale(), 1.0);
  engine.release();
  ASSERT_TRUE(ui::waitFor([&] { return !running.running(); }, 10s));
  ui::settle(*d.view, 1);
  // Leaving is just as immediate: progress is 0 and the strip is gone without the 3 second wait of
  // the animated case.
  EXPECT_EQ(d.view->activityPlace().progress(), 0.0);
  EXPECT_EQ(d.view->activityStrip(), nullptr);
}

// The scene is as wide as the main window's content column at the default window size: the search
// card's row wraps its cabins and further options below the date windows, whose texts show whole.
TEST_F(DashboardScene, AtTheDefaultSizeTheSearchCardCutsNoText) {
  ui::Scene scene("dashboard", 900, 980);
  Dashboard d;
  d.fill();
  d.make();
  scene.setContent(*d.view);
  scene.show();
  auto* card = dynamic_cast<tv::ui::BoardingPassSearchCard*>(&d.view->searchCard());
  ASSERT_NE(card, nullptr);
  ui::settle(scene.window(), 3);
  EXPECT_EQ(ui::cutTexts(card->windowsRow()), std::vector<std::string>{});
  EXPECT_EQ(card->windowsRow().lines(), 2u);
  const ui::Rect ret = ui::screenBounds(card->returnField());
  const ui::Rect chip = ui::screenBounds(card->cabinChip(tv::Cabin::economy));
  EXPECT_GT(chip.y, ret.y + ret.height) << "the cabins sit below the date windows";
  scene.shoot("default-width");
  ui::useDark(true);
  EXPECT_EQ(ui::cutTexts(card->windowsRow()), std::vector<std::string>{});
  scene.shoot("default-width-dark");
}
