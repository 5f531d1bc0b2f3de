// The watcher card's texts: route and date lines, cabin badge, status ages, hit badge and menu.
#include <gtest/gtest.h>

#include "LocaleGuard.hpp"
#include "SampleRecords.hpp"
#include "views/watchers/model/WatcherCardTexts.hpp"
#include "views/watchers/model/WatcherMenu.hpp"

using tv::Search;
using tv::WatcherStatusKind;

namespace {

// The expected strings below depend on these values: the date windows reappear reformatted in the
// Ut and Hjem lines, and id 7 is the key that WholeCard looks up in its counts map. Change one
// here and those expectations change with it.
Search watcher(const char* origin, const char* dest, bool roundTrip = false) {
  Search s = tv::test::sample::watcher(origin, dest, "2025-03-07", "2025-04-30");
  s.id = 7;
  if (roundTrip) s = tv::test::sample::roundTrip(s, "2025-03-14", "2025-05-02");
  return s;
}

// A fixed "now" in seconds keeps the status ages independent of the real clock.
constexpr tv::Date kNow = 1'750'000'000;

}  // namespace

TEST(WatcherCardTexts, RouteLineCleansTheOriginOnly) {
  struct Case {
    const char* origin;
    const char* dest;
    bool roundTrip;
    const char* line;
  };
  // Origins are trimmed, uppercased and stripped of blank parts, so "osl, ,cph,," gives "OSL,
  // CPH". Destinations only lose empty parts and keep their case and spaces: " ewr" joined with ",
  // " yields the double space in "jfk,  ewr". Two empty inputs still leave the arrow with its
  // surrounding spaces.
  const Case cases[] = {
      {"OSL", "JFK,EWR", false, "OSL → JFK, EWR"},
      {"OSL", "JFK,EWR", true, "OSL ⇄ JFK, EWR"},
      {"osl, ,cph,,", "jfk, ewr,,lax ", false, "OSL, CPH → jfk,  ewr, lax "},
      {"", "", false, " → "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tv::routeLine(watcher(c.origin, c.dest, c.roundTrip)), c.line) << c.origin << " / " << c.dest;
  EXPECT_EQ(tv::prettyDests(",JFK,,EWR,"), "JFK, EWR");
}

// Turkish casing pairs i with a dotted capital İ, so uppercasing that followed the locale would
// not turn "sin" into "SIN". The test skips where the locale is not installed.
TEST(WatcherCardTexts, RouteLineIgnoresATurkishLocale) {
  LocaleGuard tr("tr_TR.UTF-8");
  if (!tr.active()) GTEST_SKIP() << "tr_TR.UTF-8 not generated";
  EXPECT_EQ(tv::routeLine(watcher("sin,iad", "lis")), "SIN, IAD → lis");
}

TEST(WatcherCardTexts, DateLines) {
  const Search oneWay = watcher("OSL", "JFK");
  EXPECT_EQ(tv::outboundLine(oneWay), "Ut 07.03.25 – 30.04.25");
  EXPECT_FALSE(tv::returnLine(oneWay).has_value());
  EXPECT_EQ(tv::returnLine(watcher("OSL", "JFK", true)), "Hjem 14.03.25 – 02.05.25");
  Search half = oneWay;
  half.returnDateFrom = "2025-05-01";  // one stored end is still a round trip
  // The missing end leaves the dash and its trailing space in place.
  EXPECT_EQ(tv::returnLine(half), "Hjem 01.05.25 – ");
  // Text that is not a date passes through as it stands, while the valid start is still
  // reformatted.
  half.dateTo = "snart";
  EXPECT_EQ(tv::outboundLine(half), "Ut 07.03.25 – snart");
}

TEST(WatcherCardTexts, CabinsLabel) {
  struct Case {
    std::set<std::string> cabins;
    const char* label;
  };
  // Unknown keys such as "sofa" are dropped. The output does not follow the set's own order:
  // "economy" sorts before "first" there, yet Økonomi comes last.
  const Case cases[] = {
      {{"business", "economy", "sofa"}, "Business · Økonomi"},
      {{"economy", "premeco", "business", "first"}, "Business · First · Premium · Økonomi"},
      {{}, ""},
      {{"Business"}, ""},  // raw values match exactly
  };
  for (const auto& c : cases) EXPECT_EQ(tv::cabinsLabel(c.cabins), c.label);
}

TEST(WatcherCardTexts, StatusTexts) {
  struct Case {
    bool enabled;
    std::optional<tv::Date> checked;
    tv::WatcherStatus status;
  };
  // Ages round down to whole units: 90 s is 1 min, 3599 s is still 59 min, and 2 h 5 s is 2 t.
  // Being paused takes precedence over the check time, whether or not there is one.
  const Case cases[] = {
      {true, std::nullopt, {"Ikke sjekket enda", WatcherStatusKind::neverChecked}},
      {true, kNow - 30, {"Sjekket akkurat nå", WatcherStatusKind::checked}},
      {true, kNow - 90, {"Sjekket 1 min siden", WatcherStatusKind::checked}},
      {true, kNow - 3599, {"Sjekket 59 min siden", WatcherStatusKind::checked}},
      {true, kNow - 2 * 3600 - 5, {"Sjekket 2 t siden", WatcherStatusKind::checked}},
      {true, kNow - 3 * 86400 - 5, {"Sjekket 3 d siden", WatcherStatusKind::checked}},
      {false, kNow - 90, {"Pauset", WatcherStatusKind::paused}},
      {false, std::nullopt, {"Pauset", WatcherStatusKind::paused}},
  };
  for (const auto& c : cases) {
    Search s = watcher("OSL", "JFK");
    s.enabled = c.enabled;
    s.lastChecked = c.checked;
    EXPECT_EQ(tv::watcherStatus(s, kNow), c.status) << c.status.text;
  }
}

TEST(WatcherCardTexts, WholeCard) {
  Search s = watcher("osl,cph", "JFK,EWR", true);
  s.includePartners = true;
  s.cabins = {"business", "economy"};
  // Counts are keyed by watcher id. The entry for 8 must not leak in, so the card shows 3 and not
  // 4.
  const std::map<std::int64_t, std::int64_t> counts{{7, 3}, {8, 1}};
  const tv::WatcherCardTexts t = tv::watcherCardTexts(s, counts, kNow);
  // The fallback name keeps the plain → even for a round trip, unlike the route line's ⇄.
  EXPECT_EQ(t.displayName, "osl,cph → JFK,EWR");  // the stored texts, unchanged
  EXPECT_EQ(t.airlineTag, "SAS + PARTNERE");
  EXPECT_EQ(t.routeLine, "OSL, CPH ⇄ JFK, EWR");
  EXPECT_EQ(t.outboundLine, "Ut 07.03.25 – 30.04.25");
  EXPECT_EQ(t.returnLine, "Hjem 14.03.25 – 02.05.25");
  EXPECT_EQ(t.cabinsLabel, "Business · Økonomi");
  EXPECT_EQ(t.status.text, "Ikke sjekket enda");
  EXPECT_EQ(t.hitCount, 3);
  EXPECT_EQ(t.hitBadge, "3 treff");
  EXPECT_EQ(t.opacity, 1);

  s.id = 9;  // no entry in the counts
  s.enabled = false;
  s.includePartners = false;
  s.name = "Høst";
  const tv::WatcherCardTexts paused = tv::watcherCardTexts(s, counts, kNow);
  EXPECT_EQ(paused.displayName, "Høst");
  EXPECT_EQ(paused.airlineTag, "SAS");
  EXPECT_EQ(paused.hitCount, 0);
  EXPECT_EQ(paused.hitBadge, "0 treff");
  // This is an exact comparison with a double literal, so an opacity held as a float 0.6 would
  // fail it.
  EXPECT_EQ(paused.opacity, 0.6);
  EXPECT_EQ(tv::hitCount({{9, 12345}}, 9), 12345);
  EXPECT_EQ(tv::watcherCardTexts(s, {{9, 12345}}, kNow).hitBadge, "12345 treff");  // no grouping
}

// Entries are checked by index, so their order is part of what is pinned.
TEST(WatcherMenu, EntriesFollowTheEnabledFlag) {
  Search s = watcher("OSL", "JFK");
  const auto on = tv::watcherMenu(s);
  EXPECT_EQ(on[0], (tv::WatcherMenuEntry{"Pause", "pause", tv::WatcherAction::toggle}));
  EXPECT_EQ(on[1], (tv::WatcherMenuEntry{"Rediger søket…", "slider.horizontal.3", tv::WatcherAction::edit}));
  EXPECT_EQ(on[2], (tv::WatcherMenuEntry{"Gi nytt navn…", "pencil", tv::WatcherAction::rename}));
  EXPECT_EQ(on[3], (tv::WatcherMenuEntry{"Slett…", "trash", tv::WatcherAction::remove, true, true}));
  s.enabled = false;
  // Pausing changes the first entry's label and icon, but the action stays toggle.
  EXPECT_EQ(tv::watcherMenu(s)[0], (tv::WatcherMenuEntry{"Start", "play", tv::WatcherAction::toggle}));
}

TEST(WatcherMenu, SwitchAndDialogTexts) {
  Search s = watcher("OSL", "JFK,EWR");
  // The second argument is the switch's requested value; the result is true only when it differs
  // from the watcher's enabled flag.
  EXPECT_FALSE(tv::switchToggles(s, true));  // the value it shows already: no store call
  EXPECT_TRUE(tv::switchToggles(s, false));
  s.enabled = false;
  EXPECT_TRUE(tv::switchToggles(s, true));

  EXPECT_EQ(tv::deleteTitle(s), "Slette overvåkeren «OSL → JFK,EWR»?");
  EXPECT_EQ(tv::renameSeed(s), "");  // never the display name
  // The surrounding spaces show that neither the title nor the rename seed trims a stored name.
  s.name = " Påske ";
  EXPECT_EQ(tv::deleteTitle(s), "Slette overvåkeren « Påske »?");
  EXPECT_EQ(tv::renameSeed(s), " Påske ");
  EXPECT_EQ(tv::kRenameTitle, "Gi søket nytt navn");
  EXPECT_EQ(tv::kRenamePlaceholder, "F.eks. Høstferie");
}
