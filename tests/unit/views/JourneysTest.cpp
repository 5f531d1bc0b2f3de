// What the hits page lists: the filtered hits, their journeys (anchor, direction split, title, region,
// id), the orders with their ties, and the region sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HitFixtures.hpp"
#include "views/hits/model/Journeys.hpp"

namespace {

using tv::JourneyGroup;
using tv::Match;
using tv::Region;
using tv::HitsPage::CardOrder;
using tv::HitsPage::SortOrder;
using tv::HitsPage::ViewState;
using tvtest::hit;
using tvtest::ids;
using tvtest::shared;
using tvtest::soldOut;
using tvtest::watcher;

// Follows hits through the page's pipeline: filtered() joins stored and fetched hits and drops the
// unwanted ones, journeys() gathers the rest by metro pair, splits each pair into directions and
// sorts, and regionSections() distributes the sorted journeys. group() enters at the second step
// with unfiltered hits and a view state holding just the two orders. Input order matters
// throughout, because it picks the anchor and settles ties; many fixtures therefore list hits in
// an order that differs from the expected one.
std::vector<JourneyGroup> group(std::vector<Match> hits, const std::vector<tv::Search>& searches,
                                SortOrder sort = SortOrder::region, CardOrder cards = CardOrder::travel) {
  ViewState v;
  v.sortOrder = sort;
  v.cardOrder = cards;
  return tv::HitsPage::journeys(std::move(hits), searches, v);
}

// Reduces journeys to their ids, so that a whole order can be compared at once.
std::vector<std::string> journeyIds(const std::vector<JourneyGroup>& js) {
  std::vector<std::string> out;
  for (const auto& j : js) out.push_back(j.id);
  return out;
}

// The hit fixture sets no city texts, and a title then falls back to airport codes. Wrapping a hit
// here makes it visible in the title which hit became the anchor.
Match withCities(Match m, std::string from, std::string to) {
  m.fromCity = std::move(from);
  m.toCity = std::move(to);
  return m;
}

TEST(HitsFiltered, WatcherFilterAndSoldOutHiding) {
  // The ids tell the two sources apart: 5 to 2 are stored, 901 and 900 fetched. Hit 3 is a stored
  // shared one, with searchId -1.
  const std::vector<Match> matches = {hit(5, 1, "OSL-JFK"), hit(4, 2, "BGO-LHR"), shared(3, -1, "OSL-BKK"),
                                      soldOut(2, 1, "2025-03-12-OSL-JFK-SK1")};
  const std::vector<Match> community = {shared(901, 0, "OSL-NRT"), soldOut(900, 0, "2025-03-12-OSL-NRT-SK9")};
  struct Case {
    std::optional<std::int64_t> watcher;
    bool hideSoldOut;
    std::vector<std::int64_t> want;
  };
  const Case cases[] = {
      {std::nullopt, false, {5, 4, 3, 2, 901, 900}},  // stored first, then the fetched shared hits
      {std::nullopt, true, {5, 4, 3, 901}},
      {1, false, {5, 2}},  // a chosen watcher drops stored and fetched shared hits
      {1, true, {5}},
      {2, false, {4}},
      {7, false, {}},
  };
  for (const auto& c : cases) {
    ViewState v;
    v.watcherFilter = c.watcher;
    v.hideSoldOut = c.hideSoldOut;
    // In the failure message -99 means no watcher filter; -1 and 0 are already the searchIds of
    // shared hits.
    EXPECT_EQ(ids(tv::HitsPage::filtered(matches, community, v)), c.want)
        << c.watcher.value_or(-99) << " " << c.hideSoldOut;
  }
}

TEST(HitsJourneys, BothDirectionsBetweenTwoMetroAreasMakeOneJourney) {
  const std::vector<tv::Search> searches = {watcher(1, "OSL", "JFK,EWR", true)};
  // In `matches` order: the return first, so the anchor is the first outbound hit, not the first hit.
  auto js = group({withCities(hit(10, 1, "JFK-OSL", 500, "2025-04-10"), "New York", "Oslo"),
                   withCities(hit(9, 1, "OSL-EWR", 400, "2025-03-12"), "Oslo", "Newark"),
                   withCities(hit(8, 1, "OSL-JFK", 600, "2025-03-01"), "Oslo", "New York")},
                  searches);
  // JFK and EWR both belong to New York, so three different routes share one key. The assertion
  // stops the test before js[0] is read from an empty list.
  ASSERT_EQ(js.size(), 1u);
  EXPECT_EQ(js[0].id, "New York|Oslo");
  EXPECT_EQ(ids(js[0].out), (std::vector<std::int64_t>{8, 9}));  // by travel day
  EXPECT_EQ(ids(js[0].ret), (std::vector<std::int64_t>{10}));
  // Hit 9 is the anchor although hit 8 flies earlier and heads the sorted list: the anchor is
  // taken from the input order, before the cards are sorted.
  EXPECT_EQ(js[0].title, "Oslo ⇄ Newark");  // the anchor's own city texts
  EXPECT_EQ(js[0].region, Region::usa);
}

TEST(HitsJourneys, OneJourneyBuiltFromItsKeyAndHits) {
  const std::vector<tv::Search> searches = {watcher(1, "OSL", "JFK", true)};
  auto j = tv::HitsPage::makeJourneyGroup("New York|Oslo",
                                          {hit(4, 1, "JFK-OSL", 100), hit(3, 1, "OSL-JFK", 200),
                                           soldOut(2, 1, "2025-03-01-OSL-JFK-SK1", 300), hit(1, 1, "OSL-EWR", 400)},
                                          searches, CardOrder::found);
  EXPECT_EQ(j.id, "New York|Oslo");
  // The found times are 400, 300 and 200. The title below still says JFK, not the EWR of the
  // newest hit, so sorting the cards does not change the anchor.
  EXPECT_EQ(ids(j.out), (std::vector<std::int64_t>{1, 2, 3}));  // newest first
  EXPECT_EQ(ids(j.ret), (std::vector<std::int64_t>{4}));
  EXPECT_EQ(j.title, "OSL ⇄ JFK");
  EXPECT_EQ(j.region, Region::usa);
}

TEST(HitsJourneys, AnchorsAndTitles) {
  // The direction of a hit is judged against its own watcher: 1, 3 and 4 are round trips, 2 is
  // one-way. Id 99 in the cases below matches none of them.
  const std::vector<tv::Search> searches = {watcher(1, "OSL", "JFK,EWR", true), watcher(2, "OSL", "JFK", false),
                                            watcher(3, "BGO", "JFK", true), watcher(4, "OSL", "CPH", true)};
  struct Case {
    const char* what;
    std::vector<Match> hits;
    std::vector<std::int64_t> out, ret;
    const char* title;
  };
  // Hits leaving the anchor's metro area go out and the others return, so the anchor decides both
  // lists. The title has "⇄" when both lists hold hits and "→" when one is empty. In the BGO case
  // CPH-JFK anchors ahead of the first-listed JFK-CPH, though it does not start at the watcher's
  // origin.
  const Case cases[] = {
      {"only returns: the first unsold hit anchors",
       {withCities(hit(2, 1, "JFK-OSL"), "New York", "Oslo"), hit(1, 1, "JFK-OSL")},
       {2, 1}, {}, "New York → Oslo"},
      {"a one-way watcher has no direction",
       {withCities(hit(2, 2, "JFK-OSL"), "New York", "Oslo"), hit(1, 2, "OSL-JFK")},
       {2}, {1}, "New York ⇄ Oslo"},
      {"the hub leg out of a watcher from BGO",
       {hit(2, 3, "JFK-CPH"), withCities(hit(1, 3, "CPH-JFK"), "København", "New York")},
       {1}, {2}, "København ⇄ New York"},
      {"the hub leg home of an OSL→CPH round trip is its return",
       {withCities(hit(2, 4, "CPH-OSL"), "København", "Oslo"), withCities(hit(1, 4, "OSL-CPH"), "Oslo", "København")},
       {1}, {2}, "Oslo ⇄ København"},
      {"shared hits never anchor by direction: the first unsold one does",
       {soldOut(3, -1, "2025-03-12-OSL-JFK-SK1"), withCities(shared(2, -1, "JFK-OSL"), "New York", "Oslo"),
        shared(1, 0, "OSL-JFK")},
       {2}, {3, 1}, "New York ⇄ Oslo"},
      {"a gone watcher's hits neither",
       {withCities(hit(2, 99, "JFK-OSL"), "New York", "Oslo"), hit(1, 99, "OSL-JFK")},
       {2}, {1}, "New York ⇄ Oslo"},
      {"all sold out: the first hit anchors, and its codes name it",
       {soldOut(2, 1, "2025-03-12-OSL-JFK-SK1"), soldOut(1, 1, "2025-03-13-JFK-OSL-SK2")},
       {2}, {1}, "OSL ⇄ JFK"},
      {"one city text missing: its code stands in",
       {withCities(hit(1, 1, "OSL-JFK"), "Oslo", "")},
       {1}, {}, "Oslo → JFK"},
      {"two airports of one metro area: every hit is out",
       {hit(2, 1, "JFK-EWR"), hit(1, 1, "EWR-JFK")},
       {2, 1}, {}, "JFK → EWR"},
  };
  for (const auto& c : cases) {
    auto js = group(c.hits, searches);
    // A failed size check leaves the whole test, so the later cases do not run; the checks after
    // it only report and go on.
    ASSERT_EQ(js.size(), 1u) << c.what;
    EXPECT_EQ(ids(js[0].out), c.out) << c.what;
    EXPECT_EQ(ids(js[0].ret), c.ret) << c.what;
    EXPECT_EQ(js[0].title, c.title) << c.what;
  }
}

TEST(HitsJourneys, RegionIsTheFirstListedOfTheTwoCodes) {
  // The order of the regions decides, not the direction of travel: BKK-OSL is asia because Asia is
  // listed before Europe, and GRU-NRT is latam because Latin America precedes Asia. Two unknown
  // codes give other.
  const std::pair<const char*, Region> cases[] = {
      {"OSL-JFK", Region::usa}, {"BKK-OSL", Region::asia},   {"OSL-LHR", Region::europe},
      {"GRU-NRT", Region::latam}, {"DXB-CPT", Region::middleEast}, {"XYZ-QQQ", Region::other},
  };
  for (const auto& [route, want] : cases) {
    auto js = group({hit(1, 1, route)}, {});
    ASSERT_EQ(js.size(), 1u) << route;
    EXPECT_EQ(js[0].region, want) << route;
  }
}

TEST(HitsJourneys, HitsWithoutAPairGoToAnnetNewestFirstWhateverTheCardOrder) {
  // Three hits have no usable pair: a route with three codes, one with a single code, and a
  // sold-out key that is too short. Hit 1 makes the only pair journey.
  const std::vector<Match> hits = {hit(4, 1, "OSL-CPH-JFK", 100, "2025-03-01"), hit(3, 1, "OSL", 300, ""),
                                   soldOut(2, 1, "2025-03-12-OSL", 200), hit(1, 1, "OSL-JFK", 50)};
  for (CardOrder cards : CardOrder::allCases) {
    // Both journeys cost 50000, the fixture's default, so "Annet" is second because it is built
    // last.
    auto js = group(hits, {}, SortOrder::cheapest, cards);
    ASSERT_EQ(js.size(), 2u);
    const JourneyGroup& annet = js[1];
    EXPECT_EQ(annet.id, "annet");
    EXPECT_EQ(annet.title, "Annet");
    EXPECT_EQ(annet.region, Region::other);
    // Found times 300, 200 and 100 give 3, 2, 4. Sorting by travel day would give 3, 4, 2, so the
    // loop shows that the card order is ignored here.
    EXPECT_EQ(ids(annet.out), (std::vector<std::int64_t>{3, 2, 4}));
    EXPECT_TRUE(annet.ret.empty());
  }
  EXPECT_TRUE(group({}, {}).empty());  // no hits, no "Annet" either
}

TEST(HitsJourneys, CardOrdersKeepTheFilteredOrderOnTies) {
  const std::vector<Match> hits = {hit(5, 1, "OSL-JFK", 100, "2025-03-12"), hit(4, 1, "OSL-JFK", 300, ""),
                                   hit(3, 1, "OSL-JFK", 100, "2025-03-01"), hit(2, 1, "OSL-JFK", 300, "2025-03-12"),
                                   hit(1, 1, "OSL-JFK", 200, "")};
  auto travel = group(hits, {}, SortOrder::region, CardOrder::travel);
  // Hits 4 and 1 have no day, hit 3 flies on 1 March, and 5 and 2 share 12 March. Both equal pairs
  // stay in input order, which needs a stable sort.
  EXPECT_EQ(ids(travel[0].out), (std::vector<std::int64_t>{4, 1, 3, 5, 2}));  // no travel day first
  auto found = group(hits, {}, SortOrder::region, CardOrder::found);
  // Found times are 300 for 4 and 2, 200 for 1, and 100 for 5 and 3, with ties again in input
  // order.
  EXPECT_EQ(ids(found[0].out), (std::vector<std::int64_t>{4, 2, 1, 5, 3}));
}

// Five pair journeys and "Annet", built in this order (first hits' order), with values chosen so
// that every order has ties.
std::vector<Match> orderFixture() {
  // The position of the hits is part of the fixture, since a journey is built where its first hit
  // stands. Hit 7 joins A instead of opening a journey, and must leave A's price and newest time
  // as they are.
  return {
      hit(1, 1, "OSL-JFK", 3000, "2025-03-01", 60000),  // A: usa, 60000, newest 3000
      hit(2, 1, "OSL-BKK", 3000, "2025-03-01", 40000),  // B: asia, 40000, newest 3000
      soldOut(3, 1, "2025-03-01-OSL-LHR-SK1", 5000),    // C: europe, no price, newest 5000
      hit(4, 1, "OSL-NRT", 1000, "2025-03-01", 0),      // D: asia, no price, newest 1000
      hit(5, 1, "OSL-ARN", 2000, "2025-03-01", 40000),  // E: europe, 40000, newest 2000
      hit(6, 1, "???", 3000, "", 0),                    // Annet: no price, newest 3000
      hit(7, 1, "JFK-OSL", 10, "2025-03-02", 70000),    // A's return, older and dearer
  };
}

TEST(HitsJourneys, JourneyOrdersWithTheirTies) {
  struct Case {
    SortOrder sort;
    std::vector<std::string> want;
  };
  // By price, B and E tie at 40000, then A at 60000, then C and D without one. By time, C leads
  // with 5000, A, B and "Annet" tie at 3000, then E and D. The region order sorts exactly like the
  // newest-found order; the split into regions is a later step.
  const Case cases[] = {
      // Equal prices keep the build order; journeys without a price come last, "Annet" after them.
      {SortOrder::cheapest,
       {"Bangkok|Oslo", "Oslo|Stockholm", "New York|Oslo", "London|Oslo", "Oslo|Tokyo", "annet"}},
      // Newest first; equal times keep the build order, so "Annet" follows the pair journeys.
      {SortOrder::found,
       {"London|Oslo", "New York|Oslo", "Bangkok|Oslo", "annet", "Oslo|Stockholm", "Oslo|Tokyo"}},
      {SortOrder::region,
       {"London|Oslo", "New York|Oslo", "Bangkok|Oslo", "annet", "Oslo|Stockholm", "Oslo|Tokyo"}},
  };
  for (const auto& c : cases) EXPECT_EQ(journeyIds(group(orderFixture(), {}, c.sort)), c.want);
}

TEST(HitsJourneys, OrderComparesCheapestAndNewest) {
  JourneyGroup cheap, dear, unpriced, empty;
  cheap.out = {hit(1, 1, "OSL-JFK", 10, "", 100)};
  dear.out = {hit(2, 1, "OSL-BKK", 20, "", 200)};
  // Zero points give no price, which ranks behind each real price instead of counting as the
  // cheapest.
  unpriced.out = {hit(3, 1, "OSL-LHR", 30, "", 0)};
  using tv::HitsPage::order;
  EXPECT_TRUE(order(cheap, dear, SortOrder::cheapest));
  EXPECT_FALSE(order(dear, cheap, SortOrder::cheapest));
  EXPECT_TRUE(order(dear, unpriced, SortOrder::cheapest));
  EXPECT_FALSE(order(unpriced, dear, SortOrder::cheapest));
  // Comparing equals must give false both with and without a price. Standard sorts require such a
  // strict order, and a stable one then keeps ties as built.
  EXPECT_FALSE(order(unpriced, unpriced, SortOrder::cheapest));
  EXPECT_FALSE(order(cheap, cheap, SortOrder::cheapest));
  EXPECT_TRUE(order(unpriced, dear, SortOrder::found));
  EXPECT_TRUE(order(cheap, empty, SortOrder::region));  // no newest counts as the earliest
  EXPECT_FALSE(order(empty, cheap, SortOrder::region));
}

TEST(HitsJourneys, HidingSoldOutDropsAJourneyOfOnlySoldOutHits) {
  ViewState v;
  v.hideSoldOut = true;
  // The same view state serves both steps: filtered() reads the sold-out flag, journeys() the
  // orders. London|Oslo holds nothing but a sold-out hit, so it is gone before any grouping takes
  // place.
  auto js = tv::HitsPage::journeys(tv::HitsPage::filtered(orderFixture(), {}, v), {}, v);
  EXPECT_EQ(journeyIds(js), (std::vector<std::string>{"New York|Oslo", "Bangkok|Oslo", "annet", "Oslo|Stockholm",
                                                      "Oslo|Tokyo"}));
}

TEST(HitsRegionSections, RegionsInCaseOrderJourneysInTheirOrder) {
  // The sections follow the region order even though London|Oslo is the newest journey of all.
  // Inside a section the incoming order stays: Bangkok at 3000 before Tokyo at 1000.
  auto sections = tv::HitsPage::regionSections(group(orderFixture(), {}, SortOrder::region));
  // Four of the eight regions have journeys, and the empty ones get no section. The size must hold
  // before the loop, which indexes the table below by section.
  ASSERT_EQ(sections.size(), 4u);
  const std::pair<Region, std::vector<std::string>> want[] = {
      {Region::usa, {"New York|Oslo"}},
      {Region::asia, {"Bangkok|Oslo", "Oslo|Tokyo"}},
      {Region::europe, {"London|Oslo", "Oslo|Stockholm"}},
      {Region::other, {"annet"}},
  };
  for (std::size_t i = 0; i < sections.size(); ++i) {
    EXPECT_EQ(sections[i].region, want[i].first) << i;
    EXPECT_EQ(journeyIds(sections[i].journeys), want[i].second) << i;
  }
  EXPECT_TRUE(tv::HitsPage::regionSections({}).empty());
}

TEST(HitsRegionSections, UnknownAirportsShareTheOtherSectionWithAnnet) {
  auto sections = tv::HitsPage::regionSections(
      group({hit(2, 1, "OSL", 500), hit(1, 1, "XYZ-QQQ", 500), hit(3, 1, "OSL-JFK", 100)}, {}));
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[1].region, Region::other);
  EXPECT_EQ(journeyIds(sections[1].journeys), (std::vector<std::string>{"QQQ|XYZ", "annet"}));
}

}  // namespace
