// A journey's header values over both directions: cheapest, newest, the counts and the date span.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "HitFixtures.hpp"
#include "views/hits/model/JourneyGroup.hpp"

namespace {

using tvtest::hit;
using tvtest::soldOut;

TEST(JourneyGroup, ValuesCountBothDirectionsAndSkipSoldOutAndZeroPoints) {
  tv::JourneyGroup j;
  j.out = {hit(1, 1, "OSL-JFK", 100, "2025-03-14", 60000), hit(2, 1, "OSL-JFK", 300, "2025-03-02", 0),
           soldOut(3, 1, "2025-02-01-OSL-JFK-SK1", 900)};
  j.ret = {hit(4, 1, "JFK-OSL", 200, "2025-04-15", 45000), soldOut(5, 1, "2025-05-30-JFK-OSL-SK2", 50)};
  j.out[2].points = 1;  // a sold-out record never counts, whatever it holds
  EXPECT_EQ(j.cheapest(), 45000);
  EXPECT_EQ(j.newest(), 900.0);  // sold-out records count for the newest
  EXPECT_EQ(j.activeCount(), 3);
  EXPECT_EQ(j.soldOutCount(), 2);
  EXPECT_EQ(j.dateSpan(), "02.03 – 15.04");  // sold-out days left out
}

TEST(JourneyGroup, NoValuesWhereNothingQualifies) {
  tv::JourneyGroup empty;
  EXPECT_FALSE(empty.cheapest());
  EXPECT_FALSE(empty.newest());
  EXPECT_EQ(empty.activeCount(), 0);
  EXPECT_FALSE(empty.dateSpan());

  tv::JourneyGroup allSold;
  allSold.out = {soldOut(1, 1, "2025-03-12-OSL-JFK-SK1"), soldOut(2, 1, "2025-03-13-OSL-JFK-SK1")};
  EXPECT_FALSE(allSold.cheapest());
  EXPECT_FALSE(allSold.dateSpan());
  EXPECT_EQ(allSold.activeCount(), 0);
  EXPECT_EQ(allSold.soldOutCount(), 2);

  tv::JourneyGroup noDays;
  noDays.out = {hit(1, 1, "OSL-JFK", 1, "", 0)};
  EXPECT_FALSE(noDays.cheapest());  // 0 points is no price
  EXPECT_FALSE(noDays.dateSpan());
}

TEST(JourneyGroup, DateSpanTexts) {
  struct Case {
    std::vector<std::string> days;
    const char* want;
  };
  const Case cases[] = {
      {{"2025-03-07"}, "07.03"},
      {{"2025-03-07", "2025-03-07"}, "07.03"},
      {{"2025-04-15", "", "2025-03-01", "2025-03-20"}, "01.03 – 15.04"},
      {{"2025-12-30", "2026-01-02"}, "30.12 – 02.01"},
      {{"snart"}, "snart"},                        // another shape shows whole
      {{"2025-03-07", "mars"}, "07.03 – mars"},    // and sorts as text
  };
  for (const auto& c : cases) {
    tv::JourneyGroup j;
    for (const auto& d : c.days) j.out.push_back(hit(1, 1, "OSL-JFK", 1, d));
    EXPECT_EQ(j.dateSpan(), c.want) << c.want;
  }
}

}  // namespace
