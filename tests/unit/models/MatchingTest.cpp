// The matching rule of shared hits against the user's watchers, hub rule included.
#include "models/Matching.hpp"

#include <gtest/gtest.h>

#include "SampleRecords.hpp"

namespace tv {
namespace {

// The baseline watcher: business, at least one seat, at most two stops, March 2025. Each test
// changes only the fields it is about.
Search watcher(const char* origin, const char* dest) {
  Search w = test::sample::watcher(origin, dest, "2025-03-01", "2025-03-31");
  w.id = 1;
  w.cabins = {"business"};
  w.minSeats = 1;
  w.maxStops = 2;
  return w;
}

// The return window is April and the outbound window March. They do not overlap, so the day of a
// hit tells which direction's window was applied.
Search roundTrip(const char* origin, const char* dest) {
  return test::sample::roundTrip(watcher(origin, dest), "2025-04-01", "2025-04-30");
}

// The defaults satisfy the baseline watcher's cabin, seats and stops, so in tests that pass only
// route and day, those two decide the result.
Match hit(const char* route, const char* day, const char* cabin = "business", std::int64_t seats = 2,
          const char* stops = "direkte") {
  Match m = test::sample::hit(0, route, day);
  m.cabin = cabin;
  m.seats = seats;
  m.stopsText = stops;
  m.isCommunity = true;
  return m;
}

TEST(MatchingStopsCount, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    std::int64_t want;
  };
  // Only plain digits at the very start count, and 0 is the answer for everything else: a leading
  // space, a minus sign, non-ASCII digits, or a number too large for 64 bits. "12stopp" shows that
  // no space is needed after the number, while "1½" is not read as 1.
  for (const Case& c : {Case{"", 0}, Case{"direkte", 0}, Case{"direkte 3", 0}, Case{"1 stopp (CPH)", 1},
                        Case{"2 stopp (ARN, CPH)", 2}, Case{"12stopp", 12}, Case{"Direkte", 0},
                        Case{"stopp 1", 0}, Case{" 1 stopp", 0}, Case{"1½ stopp", 0}, Case{"٣ stopp", 0},
                        Case{"99999999999999999999 stopp", 0}, Case{"-1 stopp", 0}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Matching::stopsCount(c.text), c.want);
  }
}

struct Case {
  const char* what;
  Match hit;
  bool want;
};

// Expects the same watchers to accept or refuse each hit in turn; the trace names the row that
// failed.
void expectAll(const std::vector<Search>& watchers, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Matching::matchesAWatcher(c.hit, watchers), c.want);
  }
}

TEST(MatchingHubRule, HubAwardDestinationsAreLookedUpFromTheHub) {
  // For a hub award destination the watcher's own origin is replaced: OSL to BKK is matched as
  // CPH-BKK, and OSL-BKK no longer fits.
  expectAll({watcher("OSL", "BKK")},
            {
                {"from the hub", hit("CPH-BKK", "2025-03-15"), true},
                {"own origin replaced", hit("OSL-BKK", "2025-03-15"), false},
                {"one way has no return", hit("BKK-CPH", "2025-03-15"), false},
            });
  expectAll({watcher("OSL", "ARN")},
            {
                {"not a hub award destination", hit("OSL-ARN", "2025-03-15"), true},
                {"no hub for it", hit("CPH-ARN", "2025-03-15"), false},
            });
  expectAll({watcher("CPH", "HND")}, {{"origin is the hub", hit("CPH-HND", "2025-03-15"), true}});
  // Origins and destinations are comma lists in which spaces and lower case are accepted. The hub
  // rule is applied per destination: BKK is reached from CPH, while ARN keeps the listed origins,
  // BGO among them.
  Search partners = watcher("osl, bgo", "bkk,ARN");
  partners.includePartners = true;
  expectAll({partners},
            {
                {"partners too", hit("CPH-BKK", "2025-03-15"), true},
                {"partners do not keep the origin", hit("OSL-BKK", "2025-03-15"), false},
                {"second origin, plain destination", hit("BGO-ARN", "2025-03-15"), true},
            });
}

TEST(MatchingWindows, EachDirectionHasItsOwnWindow) {
  // The return leg follows the hub rule as well, so it ends in CPH and not in OSL. Both ends of a
  // window are included.
  expectAll({roundTrip("OSL", "BKK")},
            {
                {"return in its window", hit("BKK-CPH", "2025-04-10"), true},
                {"return in the outbound window", hit("BKK-CPH", "2025-03-15"), false},
                {"outbound in the return window", hit("CPH-BKK", "2025-04-10"), false},
                {"first day", hit("CPH-BKK", "2025-03-01"), true},
                {"last day", hit("CPH-BKK", "2025-03-31"), true},
                {"after the window", hit("CPH-BKK", "2025-04-01"), false},
                {"no day", hit("CPH-BKK", ""), false},
            });
  Search open = watcher("OSL", "ARN");
  // An empty bound leaves only that side open; the other bound still applies.
  open.dateTo = "";
  expectAll({open}, {{"open end", hit("OSL-ARN", "2031-01-01"), true}, {"before", hit("OSL-ARN", "2025-02-28"), false}});
  // Even with both sides open a hit must carry a day, so an empty one is refused.
  open.dateFrom = "";
  expectAll({open}, {{"no window", hit("OSL-ARN", "1999-01-01"), true}, {"still no day", hit("OSL-ARN", ""), false}});
  // A route in both directions (OSL-ARN and ARN-OSL both asked) takes the outbound window.
  Search both = roundTrip("OSL,ARN", "ARN,OSL");
  // 10 April lies inside the return window, yet the hit is refused: ARN-OSL is also an outbound
  // route here, and the outbound window of March is the one that counts.
  expectAll({both}, {{"both sets", hit("ARN-OSL", "2025-03-15"), true}, {"not return", hit("ARN-OSL", "2025-04-10"), false}});
}

TEST(MatchingCabinSeatsStops, EachMustFit) {
  Search w = watcher("OSL", "ARN");
  w.minSeats = 2;
  // Zero stops admits hits whose text reads as 0. That includes "via CPH", because a text without
  // a leading number counts as 0.
  w.maxStops = 0;
  expectAll({w},
            {
                {"cabin compares exactly", hit("OSL-ARN", "2025-03-15", "Business"), false},
                {"other cabin", hit("OSL-ARN", "2025-03-15", "first"), false},
                {"one seat too few", hit("OSL-ARN", "2025-03-15", "business", 1), false},
                {"no count given", hit("OSL-ARN", "2025-03-15", "business", 0), true},
                {"enough seats", hit("OSL-ARN", "2025-03-15", "business", 2), true},
                {"direct", hit("OSL-ARN", "2025-03-15", "business", 2, "direkte"), true},
                {"one stop", hit("OSL-ARN", "2025-03-15", "business", 2, "1 stopp (CPH)"), false},
                {"unreadable stops", hit("OSL-ARN", "2025-03-15", "business", 2, "via CPH"), true},
            });
  // A seat count of 0 on a hit means unknown and passes even when two are asked for; a known count
  // of 1 passes only once the minimum drops below 2.
  w.minSeats = 0;
  expectAll({w}, {{"min seats below 2", hit("OSL-ARN", "2025-03-15", "business", 1), true}});
}

TEST(MatchingWatchers, AnyWatcherAccepts) {
  // With no watchers there is nothing to match, so the answer is no.
  EXPECT_FALSE(Matching::matchesAWatcher(hit("CPH-BKK", "2025-03-15"), {}));
  Search first = watcher("OSL", "ARN");
  first.cabins = {"first"};
  Search disabled = watcher("OSL", "BKK");
  disabled.enabled = false;  // the caller passes the enabled watchers; the rule does not look
  EXPECT_TRUE(Matching::matchesAWatcher(hit("CPH-BKK", "2025-03-15"), {first, disabled}));
  // The first watcher has the right route but wants another cabin, and the second has the right
  // cabin but another route. One watcher must fit in full; parts of two do not add up.
  EXPECT_FALSE(Matching::matchesAWatcher(hit("OSL-ARN", "2025-03-15"), {first, disabled}));
}

}  // namespace
}  // namespace tv
