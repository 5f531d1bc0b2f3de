// A journey section's header badges, direction groups and grid columns.
#include <gtest/gtest.h>

#include "HitFixtures.hpp"
#include "support/LocaleNumber.hpp"
#include "views/hits/model/JourneySectionModel.hpp"

namespace {

using tv::Badge;
using tv::PaletteColor;
using tvtest::hit;
using tvtest::soldOut;
namespace JS = tv::JourneySection;

// Feeds hand-built journeys to the section's model and checks the header badges, the direction
// groups and the grid measures. header() condenses both directions into counts, price and date
// span, while groups() keeps them apart and points into the journey's own lists. Only the price
// text depends on the locale, so the first test alone switches it.
TEST(JourneySectionModel, HeaderOfAMixedJourney) {
  // The switch lasts until the end of the test, so it must stand before header() formats the
  // price. Its destructor restores the old locale on the skip path too.
  tvtest::ScopedLocale nb(LC_ALL, "nb_NO.UTF-8");
  if (!nb.ok()) GTEST_SKIP() << "nb_NO.UTF-8 is not generated";
  tv::JourneyGroup j;
  j.title = "Oslo ⇄ New York";
  j.out = {hit(1, 1, "OSL-JFK", 1, "2025-03-01", 45000), soldOut(2, 1, "2025-03-09-OSL-JFK-SK1")};
  j.ret = {hit(3, 1, "JFK-OSL", 1, "2025-04-15", 1234567)};
  auto h = JS::header(j);
  EXPECT_EQ(h.title, "Oslo ⇄ New York");
  EXPECT_EQ(h.hits, (Badge{"2 treff", PaletteColor::success, false}));
  EXPECT_EQ(h.soldOut, (Badge{"1 utsolgt", PaletteColor::danger, false}));
  ASSERT_TRUE(h.cheapest);
  // The expected text uses the same grouping function, so the separator character is not fixed
  // here. The next check makes sure that grouping took place at all.
  EXPECT_EQ(h.cheapest->text, "fra " + tv::groupedInteger(45000) + " poeng");
  EXPECT_NE(h.cheapest->text, "fra 45000 poeng");  // grouped as the Norwegian locale groups
  EXPECT_EQ(h.cheapest->color, PaletteColor::accent);
  EXPECT_EQ(h.dateSpan, "01.03 – 15.04");
}

TEST(JourneySectionModel, HeaderOfASoldOutJourneyAndOfOneWithoutPoints) {
  tv::JourneyGroup sold;
  sold.out = {soldOut(1, 1, "2025-03-09-OSL-JFK-SK1"), soldOut(2, 1, "2025-03-10-OSL-JFK-SK1")};
  auto h = JS::header(sold);
  // The hits badge stays at zero and only changes colour, whereas the sold-out badge is absent
  // when its count is zero, as the second journey shows.
  EXPECT_EQ(h.hits, (Badge{"0 treff", PaletteColor::secondary, false}));
  EXPECT_EQ(h.soldOut, (Badge{"2 utsolgt", PaletteColor::danger, false}));
  EXPECT_FALSE(h.cheapest);
  EXPECT_FALSE(h.dateSpan);

  tv::JourneyGroup free;
  free.out = {hit(1, 1, "OSL-JFK", 1, "2025-03-01", 0)};
  auto f = JS::header(free);
  EXPECT_FALSE(f.soldOut);
  EXPECT_FALSE(f.cheapest);
  EXPECT_EQ(f.dateSpan, "01.03");
}

TEST(JourneySectionModel, GroupsShowEachDirectionThatHasHits) {
  tv::JourneyGroup j;
  j.out = {hit(1, 1, "OSL-JFK"), soldOut(2, 1, "2025-03-09-OSL-JFK-SK1")};
  auto only = JS::groups(j);
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].label, "UTREISE");
  EXPECT_EQ(only[0].count, "2");  // sold-out records count here
  // The group holds a pointer to the journey's list, not a copy, so the journey must outlive its
  // groups.
  EXPECT_EQ(only[0].hits, &j.out);
  j.ret = {hit(3, 1, "JFK-OSL")};
  auto both = JS::groups(j);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1].label, "HJEMREISE");
  EXPECT_EQ(both[1].count, "1");
  EXPECT_EQ(both[1].hits, &j.ret);
  EXPECT_TRUE(JS::groups(tv::JourneyGroup{}).empty());
}

TEST(JourneySectionModel, ColumnsOfAtLeast380WithGapsOf12) {
  // n columns need n * 380 + (n - 1) * 12: 772 for two, 1164 for three, 1556 for four. One unit
  // less keeps the lower count, and there is at least one column even at zero or negative width.
  const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {379, 1}, {771, 1}, {772, 2},
                                       {1163, 2}, {1164, 3}, {1556, 4}};
  for (const auto& [width, cols] : cases) EXPECT_EQ(JS::columnCount(width), cols) << width;
  EXPECT_EQ(JS::chevronDegrees(false), 0.0);
  EXPECT_EQ(JS::chevronDegrees(true), 90.0);
}

}  // namespace
