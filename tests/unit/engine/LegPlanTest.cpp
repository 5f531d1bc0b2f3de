// A watcher's route pairs, rotation batches, groups and fare-key prefixes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LegPlan.hpp"

using namespace tv::legs;
using tv::LegGroup;

namespace {

// The tests follow a watcher's legs through planning: routePairs picks the pairs, expand turns
// pairs and days into legs, pickBatch takes at most sixty of them from a stored cursor, and group
// joins neighbouring legs of one route. Day labels such as "d17" carry a leg's index, so order and
// wrap-around can be read straight from the result. The cursor a batch returns is fed back as text
// to the next pickBatch call, as between two passes.
std::vector<std::string> pairTexts(const std::vector<RoutePair>& pairs) {
  std::vector<std::string> out;
  for (const auto& [o, d] : pairs) out.push_back(o + "-" + d);
  return out;
}

// n legs of one route on the days "d0", "d1", …
std::vector<Leg> oneRoute(int n) {
  std::vector<Leg> legs;
  for (int i = 0; i < n; ++i) legs.push_back({"OSL", "BKK", "d" + std::to_string(i)});
  return legs;
}

std::vector<std::string> days(const std::vector<Leg>& legs) {
  std::vector<std::string> out;
  for (const auto& l : legs) out.push_back(l.day);
  return out;
}

// Both ends are included: range(0, 2) gives d0, d1 and d2, the same labels that oneRoute writes.
std::vector<std::string> range(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back("d" + std::to_string(i));
  return out;
}

}  // namespace

TEST(LegPlan, RoutePairsFollowTheHubRuleOnlyWithoutPartners) {
  struct Case {
    std::vector<std::string> origins, dests;
    bool partners;
    std::vector<std::string> want;
  };
  // Without partners a long-haul destination is flown from CPH whatever the origin, so OSL and BGO
  // to BKK collapse into one pair. Origins keep their given order and destinations are sorted
  // within each: TRD gives TRD-ARN and CPH-NRT, then OSL adds just OSL-ARN because CPH-NRT is
  // already there.
  const Case cases[] = {
      {{"OSL", "BGO"}, {"BKK"}, false, {"CPH-BKK"}},
      {{"CPH"}, {"BKK"}, false, {"CPH-BKK"}},
      {{"OSL"}, {"ARN"}, false, {"OSL-ARN"}},
      {{"OSL"}, {"BKK"}, true, {"OSL-BKK"}},
      {{"OSL"}, {"NRT", "BKK"}, true, {"OSL-BKK", "OSL-NRT"}},
      {{"TRD", "OSL"}, {"NRT", "ARN"}, false, {"TRD-ARN", "CPH-NRT", "OSL-ARN"}},
      {{"OSL", "OSL"}, {"ARN"}, false, {"OSL-ARN"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pairTexts(routePairs(c.origins, c.dests, c.partners)), c.want) << c.want.front();
  }
}

TEST(LegPlan, ReturnLegsReverseEveryPairAfterAllOutboundLegs) {
  auto legs = expand({{"CPH", "BKK"}, {"OSL", "ARN"}}, {"20250301", "20250302"}, {"20250310"});
  // Two pairs on two outbound days give four legs, pair by pair, and one return day adds two more.
  // The reversed pairs keep the order of the outbound ones.
  std::vector<Leg> want = {{"CPH", "BKK", "20250301"}, {"CPH", "BKK", "20250302"}, {"OSL", "ARN", "20250301"},
                           {"OSL", "ARN", "20250302"}, {"BKK", "CPH", "20250310"}, {"ARN", "OSL", "20250310"}};
  EXPECT_EQ(legs, want);
}

TEST(LegPlan, SixtyLegsOrFewerDoNotRotate) {
  // With all sixty legs fitting in one batch the cursor "17" is ignored, and no new one is handed
  // out.
  auto b = pickBatch(oneRoute(60), std::string_view("17"));
  EXPECT_EQ(b.legs.size(), 60u);
  EXPECT_EQ(b.legs.front().day, "d0");
  EXPECT_FALSE(b.nextCursor);
  EXPECT_EQ(b.rotationTotal, 0);
}

TEST(LegPlan, RotationTakesSixtyFromTheCursorAndWraps) {
  struct Case {
    int n;
    std::optional<std::string> cursor;
    int firstIndex;
    std::int64_t next;
  };
  // The start is the cursor modulo n, brought into 0 to n-1, and the next cursor is (start + 60)
  // modulo n. For 70 legs "-5" starts at 65 and leaves 125 - 70 = 55; "200" starts at 60 and
  // leaves 50. Texts that aren't whole numbers, such as "abc" and " 10", start at 0.
  const Case cases[] = {
      {61, std::nullopt, 0, 60}, {61, "60", 60, 59}, {70, "abc", 0, 60}, {70, "-5", 65, 55},
      {70, "200", 60, 50},       {70, " 10", 0, 60}, {70, "+10", 10, 0},
  };
  for (const auto& c : cases) {
    auto b = pickBatch(oneRoute(c.n), c.cursor ? std::optional<std::string_view>(*c.cursor) : std::nullopt);
    std::string label = std::to_string(c.n) + "/" + c.cursor.value_or("<none>");
    ASSERT_EQ(b.legs.size(), 60u) << label;
    EXPECT_EQ(b.rotationTotal, c.n) << label;
    EXPECT_EQ(b.nextCursor, c.next) << label;
    for (int i = 0; i < 60; ++i) {
      EXPECT_EQ(b.legs[i].day, "d" + std::to_string((c.firstIndex + i) % c.n)) << label << " leg " << i;
    }
  }
}

TEST(LegPlan, SecondPassOfSixtyOneLegsStartsAtTheLastLeg) {
  auto all = oneRoute(61);
  auto first = pickBatch(all, std::nullopt);
  // The cursor takes the way through text that it takes between passes.
  std::string stored = std::to_string(*first.nextCursor);
  auto second = pickBatch(all, std::string_view(stored));
  std::vector<std::string> want = {"d60"};
  // The first pass took d0 to d59, so the second begins with the one leg left over, d60, and fills
  // up with d0 to d58. Its next cursor, 59, is the first leg it didn't reach.
  for (const auto& d : range(0, 58)) want.push_back(d);
  EXPECT_EQ(days(second.legs), want);
  EXPECT_EQ(second.nextCursor, 59);
}

TEST(LegPlan, GroupsSplitAtEveryRouteChange) {
  std::vector<Leg> batch = {{"BKK", "CPH", "a"}, {"BKK", "CPH", "b"}, {"CPH", "BKK", "c"}, {"BKK", "CPH", "d"}};
  // Only neighbours are joined. BKK-CPH comes back after CPH-BKK and opens a third group, so the
  // legs keep the order of the batch.
  std::vector<LegGroup> want = {{"BKK", "CPH", {"a", "b"}}, {"CPH", "BKK", {"c"}}, {"BKK", "CPH", {"d"}}};
  EXPECT_EQ(group(batch), want);
  EXPECT_TRUE(group({}).empty());
}

TEST(LegPlan, AWrappedOneRouteBatchIsOneGroupLastDaysFirst) {
  auto b = pickBatch(oneRoute(70), std::string_view("50"));
  auto groups = group(b.legs);
  ASSERT_EQ(groups.size(), 1u);
  // Starting at 50 of 70 gives twenty legs to the end and forty from the front. The route is the
  // same across the wrap, so no group boundary appears there.
  auto want = range(50, 69);
  for (const auto& d : range(0, 39)) want.push_back(d);
  EXPECT_EQ(groups[0].days, want);
}

TEST(LegPlan, AWrapFromTheLastReturnLegToTheFirstOutboundLegOpensANewGroup) {
  std::vector<std::string> out, back;
  for (int i = 0; i < 40; ++i) out.push_back("o" + std::to_string(i));
  for (int i = 0; i < 40; ++i) back.push_back("r" + std::to_string(i));
  auto all = expand({{"CPH", "BKK"}}, out, back);
  // Of the 80 legs, 40 to 79 are returns. From 70 the batch takes r30 to r39, wraps to all forty
  // outbound legs and ends with r0 to r9, which makes three groups.
  auto b = pickBatch(all, std::string_view("70"));
  auto groups = group(b.legs);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].origin, "BKK");
  EXPECT_EQ(groups[0].days.size(), 10u);
  EXPECT_EQ(groups[1].origin, "CPH");
  EXPECT_EQ(groups[1].days.size(), 40u);
  EXPECT_EQ(groups[2].origin, "BKK");
  EXPECT_EQ(groups[2].days.front(), "r0");
}

TEST(LegPlan, FareKeyPrefixWritesTheDayWithDashes) {
  EXPECT_EQ(fareKeyPrefix("20250314", "OSL", "BKK"), "2025-03-14-OSL-BKK-");
  // Only an eight-digit day is split into 4-2-2. A text of seven characters or none comes back
  // unchanged.
  EXPECT_EQ(dashedDay("2025031"), "2025031");
  EXPECT_EQ(dashedDay(""), "");
}
