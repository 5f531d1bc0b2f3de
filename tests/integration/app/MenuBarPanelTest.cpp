// The menu-bar panel in its own window: its rows from a seeded store for the edge cases, a pass
// started from "Sjekk nå", its booking and open buttons, where it opens, and how it closes (the
// tray click again, Escape, losing the focus).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateWorker.hpp"
#include "../engine/FakeEngine.hpp"
#include "AppStore.hpp"
#include "FakeLogin.hpp"
#include "app/MenuBarPanel.hpp"
#include "engine/Worker.hpp"
#include "models/TimeFmt.hpp"
#include "ui/Harness.hpp"
#include "ui/XDisplay.hpp"
#include "views/actions/BookingOpener.hpp"

namespace tv::test {
namespace {

namespace ui = tv::test::ui;
using app::MenuBarPanel;

// Drives a real panel window against a seeded store, a fake login and a fake engine, and compares
// what its rows show with the state behind them. The tests seed what they need before they build
// the panel, open it with `openPanel`, and then click, press keys or change the login status.
// Effects that arrive through the main loop are waited for with `ui::waitFor`. The fixture lends
// its engine out by address, so it has to withdraw it before the engine is destroyed.
class PanelScene : public ui::SceneTest {
protected:
  PanelScene() { setLegEngine(&engine); }
  // The engine is withdrawn first, then a pass still running gets up to ten seconds to end: the
  // members it may be using are destroyed only after this body.
  ~PanelScene() override {
    setLegEngine(nullptr);
    ui::waitFor([&] { return !worker.isRunning(); }, std::chrono::seconds(10));
  }

  // Opens the panel as a tray click at the screen's top would, and gives it the keyboard as a
  // window manager would.
  void openPanel(MenuBarPanel& panel, int x = 900, int y = 12) {
    panel.toggle(x, y);
    // The surface asked for on the next line exists only once the window is realized, so the
    // mapping is waited for first.
    ASSERT_TRUE(ui::waitFor([&] { return panel.get_mapped(); }));
    ui::XDisplay::focus(ui::XDisplay::windowOf(panel.get_surface()->gobj()));
    ASSERT_TRUE(ui::waitFor([&] { return panel.is_active(); }));
    ui::settle(panel, 3);
  }
  void shoot(MenuBarPanel& panel, const std::string& name) {
    ui::settle(panel, 2);
    EXPECT_TRUE(ui::savePng(ui::render(panel), ui::screenshotDir() + "/panel-" + name + ".png"));
  }

  AppStore store;
  FakeLogin login;
  FakeEngine engine;
  test::StateWorker worker;
  int opened = 0;
};

TEST_F(PanelScene, RowsForTheWatcherCounts) {
  struct Case {
    const char* name;
    int enabled, paused;
    const char* title;
    const char* line;
    bool success;
  };
  // Only enabled watchers count: two paused ones give the same title, line and grey dot as none at
  // all.
  const Case cases[] = {
      {"no-watchers", 0, 0, "Ingen aktive overvåkere", "0 overvåkere", false},
      {"two-paused", 0, 2, "Ingen aktive overvåkere", "0 overvåkere", false},
      {"one", 1, 0, "Jakten er i gang", "1 overvåker", true},
  };
  for (const auto& c : cases) {
    // A new store for each case, so that the watchers of one case don't add to the counts of the
    // next. The panel is declared after it and so is destroyed before it.
    AppStore seeded;
    for (int i = 0; i < c.enabled; ++i) seeded.watcher("aktiv");
    for (int i = 0; i < c.paused; ++i) seeded.watcher("pauset", false);
    MenuBarPanel panel(seeded.state(), worker, login, [] {});
    openPanel(panel);
    EXPECT_EQ(panel.titleLabel().get_text(), c.title) << c.name;
    EXPECT_EQ(panel.watcherLabel().get_text(), c.line) << c.name;
    EXPECT_EQ(panel.statusDot().has_css_class("tl-dot-success"), c.success) << c.name;
    EXPECT_EQ(panel.statusDot().has_css_class("tl-dot-secondary"), !c.success) << c.name;
    EXPECT_FALSE(panel.timeLabel().get_visible()) << "no stored summary: no time";
    EXPECT_FALSE(panel.hitRow().get_visible());
    EXPECT_FALSE(panel.hitDivider().get_visible());
    EXPECT_FALSE(panel.loggedOutRow().get_visible());
    EXPECT_TRUE(panel.checkNowButton().get_sensitive());
    EXPECT_EQ(panel.get_width(), 320);
    shoot(panel, c.name);
  }
}

TEST_F(PanelScene, ThreeWatchersDuringAPassStartedFromSjekkNaa) {
  for (const char* n : {"Bangkok", "Tokyo", "New York"}) store.watcher(n, true, "OSL", "BKK", 2);
  // The delay holds the pass open long enough for the disabled button and the "sjekker nå…" line
  // to be seen before it ends.
  engine.captureDelay = std::chrono::milliseconds(400);
  MenuBarPanel panel(store.state(), worker, login, [] {});
  openPanel(panel);
  ui::click(panel.checkNowButton());
  ASSERT_TRUE(ui::waitFor([&] { return worker.isRunning(); }));
  ASSERT_TRUE(ui::waitFor([&] { return !panel.checkNowButton().get_sensitive(); }));
  EXPECT_EQ(panel.watcherLabel().get_text(), "3 overvåkere · sjekker nå…");
  EXPECT_EQ(panel.titleLabel().get_text(), "Jakten er i gang");
  shoot(panel, "three-during-a-pass");
  ASSERT_TRUE(ui::waitFor([&] { return !worker.isRunning(); }, std::chrono::seconds(20)));
  ASSERT_TRUE(ui::waitFor([&] { return panel.checkNowButton().get_sensitive(); }))
      << "enabled again without reopening the panel";
  EXPECT_EQ(panel.watcherLabel().get_text(), "3 overvåkere");
  ASSERT_TRUE(ui::waitFor([&] { return panel.timeLabel().get_visible(); })) << "the pass stored its summary";
  ASSERT_TRUE(store.state().lastPoll());
  EXPECT_EQ(std::string(panel.timeLabel().get_text()), TimeFmt::shortTime(store.state().lastPoll()->at));
  // Three watchers, one run each.
  EXPECT_EQ(engine.runs.size(), 3u);
}

TEST_F(PanelScene, NewestAvailableHitAndItsBadgeAtTwelveHours) {
  struct Case {
    const char* name;
    double ago;  // < 0: only sold-out records
    bool row;
    bool isNew;
  };
  // The two ages stand on either side of the limit: 11 h 59 min is 43,140 seconds and still new,
  // 12 h is 43,200 and no longer new. The minute between them also absorbs the time that passes
  // between seeding and reading. In "no-hit" neither branch below adds a record.
  const Case cases[] = {
      {"no-hit", 0, false, false},
      {"only-sold-out", -1, false, false},
      {"hit-11h59", 11 * 3600 + 59 * 60, true, true},
      {"hit-12h", 12 * 3600, true, false},
  };
  for (const auto& c : cases) {
    AppStore seeded;
    const auto id = seeded.watcher("Bangkok");
    if (c.ago < 0) {
      seeded.hit(id, 60, true, "", 0);
      seeded.hit(id, 120, true, "", 1);
    } else if (c.row) {
      seeded.hit(id, c.ago);
    }
    // Each case gets a summary five minutes old, so the time shows even where there is no hit row.
    seeded.lastPoll(dateNow() - 300);
    MenuBarPanel panel(seeded.state(), worker, login, [] {});
    openPanel(panel);
    EXPECT_EQ(panel.hitRow().get_visible(), c.row) << c.name;
    EXPECT_EQ(panel.hitDivider().get_visible(), c.row) << c.name;
    EXPECT_TRUE(panel.timeLabel().get_visible());
    if (c.row) {
      EXPECT_EQ(panel.newBadge().get_visible(), c.isNew) << c.name;
      EXPECT_EQ(panel.routeLabel().get_text(), "Oslo → Bangkok");
      EXPECT_EQ(std::string(panel.fareLabel().get_text()), shell::panelFareLine(seeded.state().matches().front()));
      EXPECT_TRUE(panel.bookButton().get_visible());
    }
    shoot(panel, c.name);
  }
}

TEST_F(PanelScene, LostLoginLineBookingAndOpenButtons) {
  const auto id = store.watcher("Bangkok");
  store.hit(id, 60);
  // Set before the panel exists, so the panel has to read the current status when it is built; the
  // change to logged in further down tests that it follows the signal as well.
  login.setStatus(SASLoginStatus::loggedOut);
  MenuBarPanel panel(store.state(), worker, login, [this] { ++opened; });
  openPanel(panel);
  EXPECT_TRUE(panel.loggedOutRow().get_visible());
  shoot(panel, "logged-out");
  ui::useDark(true);
  shoot(panel, "logged-out-dark");
  ui::useDark(false);
  login.setStatus(SASLoginStatus::loggedIn(dateNow()));
  EXPECT_TRUE(ui::waitFor([&] { return !panel.loggedOutRow().get_visible(); }));

  std::vector<std::string> links;
  setBookingLauncher([&](const std::string& url) { links.push_back(url); });
  ui::settle(panel, 3);  // the panel has just lost a row: its new size first
  ui::click(panel.bookButton());
  // The launcher refers to the local `links`, so it is cleared before the assertion below, which
  // can leave the test early. This also means that the click must have called it by now.
  setBookingLauncher({});
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0], "https://www.flysas.com/no-no/book/flights?search=OW_OSL-BKK");

  ui::click(panel.openButton());
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(ui::waitFor([&] { return !panel.get_visible(); })) << "the panel gives way to the main window";
}

TEST_F(PanelScene, OpensByTheClickAndClosesByTheClickEscapeAndFocusLoss) {
  MenuBarPanel panel(store.state(), worker, login, [] {});
  openPanel(panel, 900, 12);
  const ui::Rect at = ui::screenBounds(panel);
  // The panel is centred on the click: half of its 320 width is 160, so a click at 900 puts the
  // left edge at 740.
  EXPECT_EQ(at.x, 900 - 160);
  EXPECT_EQ(at.y, 12 + shell::kPanelGap);
  EXPECT_EQ(at.width, 320);

  panel.toggle(900, 12);  // the tray item clicked again
  EXPECT_FALSE(panel.get_visible());

  // Opening works at once after a close by click; only a close by lost focus holds the next click
  // back, as the end of this test shows.
  openPanel(panel, 1910, 1190);  // a panel at the bottom right: above the click, inside the screen
  const ui::Rect low = ui::screenBounds(panel);
  // Centred on 1910 the panel would reach from 1750 to 2070, past the 1920 wide screen, so its
  // right edge stops at the margin instead.
  EXPECT_EQ(low.x, 1920 - shell::kPanelMargin - 320);
  // With no room below the click, the gap is measured from the panel's bottom edge up.
  EXPECT_EQ(low.y + low.height, 1190 - shell::kPanelGap);
  ui::press("Escape");
  EXPECT_TRUE(ui::waitFor([&] { return !panel.get_visible(); }));

  // A second window of the application, there to take the keyboard from the panel.
  ui::Scene other("panel-other", 300, 200);
  other.show();
  ui::moveTo(other.window());
  openPanel(panel);
  // The user clicks into another window. (Without a window manager, X gives the keyboard to the
  // window under the pointer as well: the pointer goes there first.)
  ui::moveTo(other.window());
  ui::XDisplay::focus(ui::XDisplay::windowOf(other.window().get_surface()->gobj()));
  EXPECT_TRUE(ui::waitFor([&] { return !panel.get_visible(); })) << "focus lost";
  // The tray click that took the focus arrives right after: it leaves the panel closed.
  panel.toggle(900, 12);
  EXPECT_FALSE(panel.get_visible());
  // Lets the short time pass in which a click after a lost focus is ignored; with a much shorter
  // wait the next toggle could still be swallowed.
  ui::spin(std::chrono::milliseconds(450));
  panel.toggle(900, 12);
  EXPECT_TRUE(panel.get_visible()) << "a later click opens it again";
}

}  // namespace
}  // namespace tv::test
