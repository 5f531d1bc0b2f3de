// The watchers section's derived state: the enabled pill, the check-all button and the strips.
#include <gtest/gtest.h>

#include "views/watchers/model/WatchersSectionModel.hpp"

using tv::Search;

namespace {

// The section looks only at ids and enabled flags here, so the other fields keep their defaults.
Search watcher(std::int64_t id, bool enabled) {
  Search s;
  s.id = id;
  s.enabled = enabled;
  return s;
}

}  // namespace

TEST(WatchersSection, DerivedState) {
  struct Case {
    const char* what;
    std::vector<Search> searches;
    bool running;
    bool lastPoll;
    tv::WatchersSectionState want;
  };
  // The pill counts enabled watchers, but the id list at the end keeps paused ones too, in the
  // order given. A running pass clears the second flag and lowers the number from 1 to 0.5; the
  // last poll has its own flag, which is set whether or not a pass is running.
  const Case cases[] = {
      {"no watchers", {}, false, false, {"0 aktive", true, true, 1, false, false, {}}},
      {"one of three paused",
       {watcher(1, true), watcher(2, false), watcher(5, true)},
       false,
       true,
       {"2 aktive", false, true, 1, false, true, {1, 2, 5}}},
      {"a pass running",
       {watcher(3, false)},
       true,
       true,
       {"0 aktive", false, false, 0.5, true, true, {3}}},
  };
  for (const auto& c : cases) EXPECT_EQ(tv::watchersSection(c.searches, c.running, c.lastPoll), c.want) << c.what;
}

TEST(WatchersSection, CountsWithoutDigitGrouping) {
  std::vector<Search> many;
  // Four digits is the shortest count where a thousands separator could appear.
  for (std::int64_t i = 1; i <= 1234; ++i) many.push_back(watcher(i, true));
  EXPECT_EQ(tv::watchersSection(many, false, false).enabledPill, "1234 aktive");
  EXPECT_EQ(tv::kWatchersEmptyText, "Ingen overvåkere ennå. Fyll inn reisedetaljer over og trykk Søk.");
}
