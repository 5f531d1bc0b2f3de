// The dashboard's tiles, its one warning and the error strip's text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LocalTime.hpp"
#include "LocaleGuard.hpp"
#include "models/TimeFmt.hpp"
#include "views/dashboard/model/DashboardModel.hpp"

namespace {

namespace D = tv::Dashboard;
using tv::PollSummary;
using tv::SASLoginStatus;
using tv::Search;

// Builds small watcher lists and pass summaries by hand and checks the figures, colours, warning
// and error text derived from them. The helpers set only the fields the dashboard is tested on and
// leave the others at their defaults. Tile texts are compared as whole cards, while the warning is
// tested as a choice between login state, last summary and a running pass.
std::vector<Search> watchers(int enabled, int paused) {
  std::vector<Search> out;
  for (int i = 0; i < enabled + paused; ++i) {
    Search s;
    s.id = i + 1;
    s.enabled = i < enabled;
    out.push_back(s);
  }
  return out;
}

PollSummary pass(tv::Date at, std::int64_t fetched, std::vector<std::string> errors = {}) {
  PollSummary p;
  p.at = at;
  p.fetched = fetched;
  p.errors = std::move(errors);
  return p;
}

TEST(DashboardModel, StatCardFigures) {
  const tv::Date at = tv::test::localTime(2025, 3, 11, 14, 5);
  struct Case {
    const char* what;
    int enabled, paused;
    std::int64_t newToday;
    std::optional<PollSummary> last;
    std::string watchersValue, watchersSub, hitsValue, hitsSub;
    bool hitsAccent;
    std::string checkValue, checkSub;
  };
  // The paused part is added only when at least one watcher is paused, and the number before it
  // counts the enabled ones: 3 enabled and 2 paused give "3" and "aktive · 2 pauset". The accent
  // follows new hits today, whatever the watchers' state. Expected times come from shortTime()
  // itself, so these rows hold in any locale.
  const Case cases[] = {
      {"nothing yet", 0, 0, 0, std::nullopt, "0", "aktive", "0", "ingen nye i dag", false, "–", "ikke kjørt enda"},
      {"all enabled", 4, 0, 0, pass(at, 0), "4", "aktive", "0", "ingen nye i dag", false, tv::TimeFmt::shortTime(at),
       "0 reiser gjennomgått"},
      {"two of five paused", 3, 2, 4, pass(at, 1234), "3", "aktive · 2 pauset", "4", "nye i dag", true,
       tv::TimeFmt::shortTime(at), "1234 reiser gjennomgått"},
      {"only paused", 0, 12, 1, pass(at, 7), "0", "aktive · 12 pauset", "1", "nye i dag", true,
       tv::TimeFmt::shortTime(at), "7 reiser gjennomgått"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto cards = D::statCards(watchers(c.enabled, c.paused), c.newToday, c.last);
    // The first and last tiles are never accented, and both lead to the watchers page; only the
    // hits tile has its own page.
    EXPECT_EQ(cards[0], (D::StatCardContent{"scope", "Overvåkere", c.watchersValue, c.watchersSub, false,
                                            D::Page::watchers}));
    EXPECT_EQ(cards[1],
              (D::StatCardContent{"sparkles", "Treff", c.hitsValue, c.hitsSub, c.hitsAccent, D::Page::hits}));
    EXPECT_EQ(cards[2], (D::StatCardContent{"clock.arrow.circlepath", "Siste sjekk", c.checkValue, c.checkSub, false,
                                            D::Page::watchers}));
  }
  EXPECT_EQ(D::cardTint(true), tv::TL::success);
  EXPECT_EQ(D::cardTint(false), tv::TL::accent);
  EXPECT_EQ(D::valueTint(true), tv::TL::success);
  EXPECT_EQ(D::valueTint(false), tv::TL::primary);
}

TEST(DashboardModel, LastCheckTimeInTheUsersLocale) {
  // The time's text depends on the locale, so a literal such as "14:05" can be expected only while
  // this guard is active. A machine without the locale skips the test instead of failing it.
  LocaleGuard nb("nb_NO.UTF-8");
  if (!nb.active()) GTEST_SKIP() << "nb_NO.UTF-8 is not generated on this machine";
  EXPECT_EQ(D::lastCheckValue(pass(tv::test::localTime(2025, 3, 11, 14, 5), 0)), "14:05");
}

TEST(DashboardModel, OneWarningAtMost) {
  const auto errors = pass(1, 0, {"søk 3: tidsavbrudd"});
  const auto clean = pass(1, 0);
  struct Case {
    const char* what;
    SASLoginStatus status;
    std::optional<PollSummary> last;
    bool running;
    D::Warning want;
  };
  // The login state is looked at first, so loggedOut gives the banner with or without errors and
  // even during a pass. A running pass hides only the poll errors, whose summary belongs to the
  // pass before it. No summary at all counts as no errors.
  const Case cases[] = {
      {"logged in, no summary", SASLoginStatus::loggedIn(5), std::nullopt, false, D::Warning::none},
      {"clean summary", SASLoginStatus::unknown, clean, false, D::Warning::none},
      {"errors", SASLoginStatus::checking, errors, false, D::Warning::pollErrors},
      {"errors while a pass runs", SASLoginStatus::loggedIn(5), errors, true, D::Warning::none},
      {"logged out wins over errors", SASLoginStatus::loggedOut, errors, false, D::Warning::loginBanner},
      {"logged out while a pass runs", SASLoginStatus::loggedOut, errors, true, D::Warning::loginBanner},
      {"logged out, nothing else", SASLoginStatus::loggedOut, std::nullopt, false, D::Warning::loginBanner},
  };
  for (const auto& c : cases) EXPECT_EQ(D::warning(c.status, c.last, c.running), c.want) << c.what;
}

TEST(DashboardModel, ErrorStripText) {
  // A single error is shown word for word; from two on, the text gives only their number.
  EXPECT_EQ(D::pollErrorText({"søk 3: tidsavbrudd"}), "søk 3: tidsavbrudd");
  EXPECT_EQ(D::pollErrorText({"a", "b", "c"}), "3 søk feilet ved siste sjekk — se Overvåkere.");
  EXPECT_EQ(D::pollErrorText({"a", "b"}), "2 søk feilet ved siste sjekk — se Overvåkere.");
}

}  // namespace
