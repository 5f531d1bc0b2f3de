// The application shell's rules: the sidebar's rows, badges, highlight, titles, warning card and
// start-up check; the menu-bar panel's status row, watcher line, lost-login line and newest hit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HitFixtures.hpp"
#include "models/TimeFmt.hpp"
#include "support/LocaleNumber.hpp"
#include "views/shell/model/MenuBarPanelModel.hpp"
#include "views/shell/model/SidebarModel.hpp"

namespace {

using tv::Match;
using tv::Search;
using tv::SidebarSection;
namespace shell = tv::shell;

// A fixed local time passed in as "now", so ages and clock texts don't depend on when the tests
// run.
const tv::Date kNow = tvtest::localTime(2025, 3, 12, 15, 0);

// Ids run from 1, with the enabled watchers first and the paused ones after them: watchers(1, 2)
// gives ids 1, 2 and 3, of which only id 1 is enabled.
std::vector<Search> watchers(int enabled, int paused) {
  std::vector<Search> out;
  for (int i = 0; i < enabled + paused; ++i) {
    Search s = tvtest::watcher(i + 1, "OSL", "BKK", false);
    s.enabled = i < enabled;
    out.push_back(s);
  }
  return out;
}

TEST(SidebarModel, RowsInOrderWithTheirSymbolsAndNoSettingsRow) {
  auto rows = shell::sidebarRows();
  // The exact count also proves that settings has no row; the settings section is still a valid
  // selection, as the next test shows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "Dashboard");
  EXPECT_EQ(rows[0].symbol, "gauge.with.needle");
  EXPECT_EQ(rows[0].section, SidebarSection::dashboard);
  EXPECT_EQ(rows[1].text, "Overvåkere");
  EXPECT_EQ(rows[1].symbol, "scope");
  EXPECT_EQ(rows[1].section, SidebarSection::watchers);
  EXPECT_EQ(rows[2].text, "Treff");
  EXPECT_EQ(rows[2].symbol, "sparkles");
  EXPECT_EQ(rows[2].section, SidebarSection::hits);
}

// Two selections have a page but no highlighted row. No selection at all falls back to the
// dashboard page without marking its row, and settings opens its own page though the sidebar has
// no row for it. That is why the row is optional while the page is not.
TEST(SidebarModel, SelectionGivesPageHighlightAndTitle) {
  struct Case {
    std::optional<SidebarSection> selection;
    SidebarSection page;
    std::optional<std::size_t> row;
    const char* title;
  };
  const Case cases[] = {
      {std::nullopt, SidebarSection::dashboard, std::nullopt, "Dashboard"},
      {SidebarSection::dashboard, SidebarSection::dashboard, 0u, "Dashboard"},
      {SidebarSection::watchers, SidebarSection::watchers, 1u, "Overvåkere"},
      {SidebarSection::hits, SidebarSection::hits, 2u, "Treff"},
      {SidebarSection::settings, SidebarSection::settings, std::nullopt, "Innstillinger"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::pageFor(c.selection), c.page);
    EXPECT_EQ(shell::highlightedRow(c.selection), c.row);
    // The title is derived from the resolved page and not from the raw selection, which is how an
    // empty selection still gets the title "Dashboard".
    EXPECT_EQ(shell::pageTitle(shell::pageFor(c.selection)), c.title);
  }
}

TEST(SidebarModel, BadgesCountEveryWatcherAndTodaysNewHits) {
  EXPECT_EQ(shell::watchersBadge({}), 0);
  EXPECT_EQ(shell::watchersBadge(watchers(1, 2)), 3);  // paused ones count
  // Zero and negative counts both give an empty text, which stands for no badge; the text appears
  // from 1 upwards.
  EXPECT_EQ(shell::hitsBadge(0), "");
  EXPECT_EQ(shell::hitsBadge(-1), "");
  EXPECT_EQ(shell::hitsBadge(1), "1 nye");
  EXPECT_EQ(shell::hitsBadge(3), "3 nye");
  EXPECT_EQ(shell::hitsBadge(12000), "12000 nye");  // counts are plain digits
}

TEST(SidebarModel, WarningOnlyWhileLoggedOutAndTheCheckOnlyWithoutAnEnabledWatcher) {
  EXPECT_FALSE(shell::showsLoginWarning(tv::SASLoginStatus::unknown));
  // Only a confirmed logged-out state warns. Unknown and checking stay silent, so no warning
  // appears before a check has given its answer.
  EXPECT_FALSE(shell::showsLoginWarning(tv::SASLoginStatus::checking));
  EXPECT_FALSE(shell::showsLoginWarning(tv::SASLoginStatus::loggedIn(kNow)));
  EXPECT_TRUE(shell::showsLoginWarning(tv::SASLoginStatus::loggedOut));

  // The start-up check is needed when no watcher is enabled, whether the list is empty or holds
  // only paused ones. A single enabled watcher turns it off, however many paused ones stand beside
  // it.
  EXPECT_TRUE(shell::needsStartupLoginCheck({}));
  EXPECT_TRUE(shell::needsStartupLoginCheck(watchers(0, 2)));
  EXPECT_FALSE(shell::needsStartupLoginCheck(watchers(1, 0)));
  EXPECT_FALSE(shell::needsStartupLoginCheck(watchers(1, 3)));
}

// A hit whose city names differ from its airport codes, so the panel tests can tell that the route
// text comes from the cities. It has a booking link by default; the link test overwrites it.
Match cityHit(std::int64_t id, tv::Date foundAt, bool soldOut = false) {
  Match m = tvtest::hit(id, 1, "OSL-BKK", foundAt);
  m.fromCity = "Oslo";
  m.toCity = "Bangkok";
  m.points = 60000;
  m.soldOut = soldOut;
  m.bookingURL = "https://www.flysas.com/book?x=1";
  return m;
}

// Title and hunting flag depend only on the number of enabled watchers. A running pass only adds
// the "sjekker nå…" suffix to the line and disables the check-now button.
TEST(MenuBarPanelModel, StatusRowAndWatcherLine) {
  struct Case {
    int enabled, paused;
    bool running;
    bool hunting;
    const char* title;
    const char* line;
  };
  // The counted noun follows the number: 1 gives "overvåker", while 0 and 3 give "overvåkere". In
  // the fourth case one enabled and one paused watcher count as 1.
  const Case cases[] = {
      {0, 0, false, false, "Ingen aktive overvåkere", "0 overvåkere"},
      {0, 2, false, false, "Ingen aktive overvåkere", "0 overvåkere"},  // paused ones do not count
      {1, 0, false, true, "Jakten er i gang", "1 overvåker"},
      {1, 1, true, true, "Jakten er i gang", "1 overvåker · sjekker nå…"},
      {3, 0, true, true, "Jakten er i gang", "3 overvåkere · sjekker nå…"},
  };
  for (const auto& c : cases) {
    // No hits and no poll summary are passed, so both the last pass time and the newest hit must
    // stay empty in each case.
    auto p = shell::panelContent(watchers(c.enabled, c.paused), {}, std::nullopt, c.running,
                                 tv::SASLoginStatus::unknown, kNow);
    EXPECT_EQ(p.hunting, c.hunting) << c.line;
    EXPECT_EQ(p.title, c.title);
    EXPECT_EQ(p.watcherLine, c.line);
    EXPECT_EQ(p.checkNowEnabled, !c.running);
    EXPECT_FALSE(p.lastPassTime);
    EXPECT_FALSE(p.latest);
  }
}

TEST(MenuBarPanelModel, LastPassTimeAndLostLoginLine) {
  tv::PollSummary s;
  s.at = kNow - 600;
  auto p = shell::panelContent({}, {}, s, false, tv::SASLoginStatus::loggedOut, kNow);
  ASSERT_TRUE(p.lastPassTime);
  // The expected text comes from the same formatter the panel is compared with, so the test holds
  // whatever clock format the locale uses.
  EXPECT_EQ(*p.lastPassTime, tv::TimeFmt::shortTime(kNow - 600));
  EXPECT_TRUE(p.loggedOut);
  // The lost-login line follows the same rule as the sidebar's warning: unknown, checking and
  // logged in leave it off.
  for (auto st : {tv::SASLoginStatus::unknown, tv::SASLoginStatus::checking, tv::SASLoginStatus::loggedIn(kNow)})
    EXPECT_FALSE(shell::panelContent({}, {}, s, false, st, kNow).loggedOut);
}

TEST(MenuBarPanelModel, NewestAvailableHitWithItsBadgeAtTwelveHours) {
  struct Case {
    double ago;
    bool isNew;
  };
  // The limit itself is no longer new: 11 h 59 min is 43140 seconds and keeps the badge, while
  // exactly 43200 seconds loses it. The hit is still shown as the latest one; only its badge goes.
  const Case cases[] = {{0, true}, {11 * 3600 + 59 * 60, true}, {12 * 3600, false}, {12 * 3600 + 1, false}};
  for (const auto& c : cases) {
    std::vector<Match> hits{cityHit(5, kNow - c.ago)};
    auto p = shell::panelContent({}, hits, std::nullopt, false, tv::SASLoginStatus::unknown, kNow);
    ASSERT_TRUE(p.latest);
    EXPECT_EQ(p.latest->isNew, c.isNew) << c.ago;
    EXPECT_EQ(p.latest->route, "Oslo → Bangkok");
  }
  // The first unsold hit: sold-out records before it are passed over; none at all gives no row.
  std::vector<Match> hits{cityHit(9, kNow, true), cityHit(8, kNow - 60), cityHit(7, kNow - 120)};
  // A different city on the second hit makes the route reveal which record was picked. Oslo →
  // Bangkok would mean the sold-out first hit or the older third one.
  hits[1].toCity = "Tokyo";
  auto p = shell::panelContent({}, hits, std::nullopt, false, tv::SASLoginStatus::unknown, kNow);
  ASSERT_TRUE(p.latest);
  EXPECT_EQ(p.latest->route, "Oslo → Tokyo");
  EXPECT_FALSE(shell::panelContent({}, {cityHit(1, kNow, true)}, std::nullopt, false, tv::SASLoginStatus::unknown, kNow).latest);
  EXPECT_FALSE(shell::panelContent({}, {}, std::nullopt, false, tv::SASLoginStatus::unknown, kNow).latest);
}

TEST(MenuBarPanelModel, FareLineAndBookingLink) {
  struct Case {
    const char* cabin;
    std::int64_t seats;
    std::string line;
  };
  // Points are formatted with the same grouping function as the panel, so the expected lines hold
  // in any locale. A cabin with no known label, here "sofa", is shown as its raw text. The panel
  // writes "seter" for one seat too, whereas the trip card has a singular form.
  const Case cases[] = {
      {"business", 2, "Business · 2 seter · " + tv::groupedInteger(60000) + " poeng"},
      {"economy", 1, "Økonomi · 1 seter · " + tv::groupedInteger(60000) + " poeng"},
      {"premeco", 4, "Premium · 4 seter · " + tv::groupedInteger(60000) + " poeng"},
      {"first", 9, "First · 9 seter · " + tv::groupedInteger(60000) + " poeng"},
      {"sofa", 3, "sofa · 3 seter · " + tv::groupedInteger(60000) + " poeng"},
  };
  for (const auto& c : cases) {
    Match m = cityHit(1, kNow);
    m.cabin = c.cabin;
    m.seats = c.seats;
    EXPECT_EQ(shell::panelFareLine(m), c.line);
  }
  struct Link {
    const char* url;
    bool button;
  };
  // A non-empty text isn't enough for a button: "not a url" and "://" give no link, just as an
  // empty one does. The row itself still appears in these cases, with its fare line intact.
  const Link links[] = {{"https://www.flysas.com/book?x=1", true}, {"", false}, {"not a url", false}, {"://", false}};
  for (const auto& l : links) {
    Match m = cityHit(1, kNow);
    m.bookingURL = l.url;
    auto p = shell::panelContent({}, {m}, std::nullopt, false, tv::SASLoginStatus::unknown, kNow);
    ASSERT_TRUE(p.latest);
    EXPECT_EQ(p.latest->bookingURL.has_value(), l.button) << l.url;
    EXPECT_EQ(p.latest->fareLine, shell::panelFareLine(m));
  }
}

}  // namespace

namespace {

// The panel is centred on the click horizontally and kept 8 away from both the click and the
// monitor's edges. Coordinates are global, so the monitor's own origin has to be part of each
// limit.
TEST(MenuBarPanelModel, PanelOriginNextToTheClickInsideTheMonitor) {
  const shell::ScreenRect screen{0, 0, 1920, 1200};
  struct Case {
    const char* where;
    shell::ScreenRect monitor;
    int x, y;
    shell::ScreenPoint origin;
  };
  // For a panel 320 wide and 300 high, a click at x 1000 gives 1000 - 160 = 840. At x 1910 the
  // centred 1750 would overrun, so the right limit 1920 - 8 - 320 = 1592 applies; at x 4 the
  // centred -156 is raised to 8. From the bottom bar the panel opens upwards, at 1190 - 8 - 300 =
  // 882. On a 200 by 200 monitor nothing fits, and the left and top margins win, so the panel's
  // top left corner stays visible.
  const Case cases[] = {
      {"top bar, middle", screen, 1000, 12, {840, 20}},
      {"top bar, right corner", screen, 1910, 12, {1592, 20}},
      {"top bar, left corner", screen, 4, 12, {8, 20}},
      {"bottom bar", screen, 1000, 1190, {840, 1190 - 8 - 300}},
      {"second monitor to the right", {1920, 0, 1280, 1024}, 3190, 10, {1920 + 1280 - 8 - 320, 18}},
      {"monitor smaller than the panel", {0, 0, 200, 200}, 100, 10, {8, 8}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::panelOrigin(c.monitor, c.x, c.y, 320, 300), c.origin) << c.where;
  }
}

}  // namespace
