// The hits page's view state: its start, the two orders' raw texts, the card order following the
// journey order, and a journey's open flag.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "views/hits/model/HitsViewState.hpp"

namespace {

using tv::HitsPage::CardOrder;
using tv::HitsPage::SortOrder;
using tv::HitsPage::ViewState;

TEST(HitsViewState, StartsUnfilteredByRegionWithEveryJourneyClosed) {
  ViewState v;
  EXPECT_FALSE(v.watcherFilter.has_value());
  EXPECT_EQ(v.sortOrder, SortOrder::region);
  EXPECT_FALSE(v.hideSoldOut);
  EXPECT_FALSE(v.confirmClear);
  EXPECT_TRUE(v.expandedJourneys.empty());
  EXPECT_EQ(v.cardOrder, CardOrder::travel);
}

TEST(HitsViewState, OrdersInCaseOrderWithTheirRawTexts) {
  ASSERT_EQ(SortOrder::allCases.size(), 3u);
  EXPECT_EQ(SortOrder::allCases[0].rawValue(), "Per region");
  EXPECT_EQ(SortOrder::allCases[1].rawValue(), "Nyest funnet");
  EXPECT_EQ(SortOrder::allCases[2].rawValue(), "Billigst");
  ASSERT_EQ(CardOrder::allCases.size(), 2u);
  EXPECT_EQ(CardOrder::allCases[0].rawValue(), "Avreisedato");
  EXPECT_EQ(CardOrder::allCases[1].rawValue(), "Nyest først");
}

TEST(HitsViewState, RawTextsMustMatchExactly) {
  const std::pair<const char*, std::optional<SortOrder>> sorts[] = {
      {"Per region", SortOrder::region}, {"Nyest funnet", SortOrder::found}, {"Billigst", SortOrder::cheapest},
      {"billigst", std::nullopt},        {"Per region ", std::nullopt},      {"PER REGION", std::nullopt},
      {"", std::nullopt},                {"region", std::nullopt},
  };
  for (const auto& [raw, want] : sorts) EXPECT_EQ(SortOrder::fromRawValue(raw), want) << raw;
  const std::pair<const char*, std::optional<CardOrder>> cards[] = {
      {"Avreisedato", CardOrder::travel}, {"Nyest først", CardOrder::found},
      {"Nyest forst", std::nullopt},      {"avreisedato", std::nullopt},
  };
  for (const auto& [raw, want] : cards) EXPECT_EQ(CardOrder::fromRawValue(raw), want) << raw;
}

// A sequence of user actions on one page: every real change of the journey order resets the card
// order; a card order picked by hand lasts until then; re-picking the same journey order is no change.
TEST(HitsViewState, CardOrderFollowsEachChangeOfTheJourneyOrder) {
  struct Step {
    const char* what;
    std::optional<SortOrder> sort;
    std::optional<CardOrder> pickCard;
    CardOrder want;
  };
  const Step steps[] = {
      {"pick newest cards on the first page", std::nullopt, CardOrder::found, CardOrder::found},
      {"region picked again: no change", SortOrder::region, std::nullopt, CardOrder::found},
      {"Nyest funnet", SortOrder::found, std::nullopt, CardOrder::found},
      {"pick travel cards", std::nullopt, CardOrder::travel, CardOrder::travel},
      {"Billigst", SortOrder::cheapest, std::nullopt, CardOrder::travel},
      {"pick newest cards", std::nullopt, CardOrder::found, CardOrder::found},
      {"Per region overrides the pick", SortOrder::region, std::nullopt, CardOrder::travel},
      {"Nyest funnet again", SortOrder::found, std::nullopt, CardOrder::found},
      {"Billigst overrides", SortOrder::cheapest, std::nullopt, CardOrder::travel},
  };
  ViewState v;
  for (const auto& s : steps) {
    if (s.sort) tv::HitsPage::setSortOrder(v, *s.sort);
    if (s.pickCard) v.cardOrder = *s.pickCard;
    EXPECT_EQ(v.cardOrder, s.want) << s.what;
    if (s.sort) {
      EXPECT_EQ(v.sortOrder, *s.sort) << s.what;
    }
  }
}

TEST(HitsViewState, ExpandedBindingReadsAndWritesTheSetOfOpenIds) {
  ViewState v;
  v.expandedJourneys.insert("London|Oslo");
  auto ny = tv::HitsPage::expandedBinding(v, "New York|Oslo");
  EXPECT_FALSE(ny.get());
  ny.set(true);
  ny.set(true);  // idempotent
  EXPECT_TRUE(ny.get());
  EXPECT_EQ(v.expandedJourneys, (std::set<std::string>{"London|Oslo", "New York|Oslo"}));
  // A second binding of the same id sees the same flag.
  EXPECT_TRUE(tv::HitsPage::expandedBinding(v, "New York|Oslo").get());
  ny.set(false);
  ny.set(false);
  EXPECT_FALSE(ny.get());
  EXPECT_EQ(v.expandedJourneys, (std::set<std::string>{"London|Oslo"}));
  // Orders and filters leave the open journeys alone.
  tv::HitsPage::setSortOrder(v, SortOrder::cheapest);
  v.watcherFilter = 3;
  v.hideSoldOut = true;
  EXPECT_TRUE(tv::HitsPage::expandedBinding(v, "London|Oslo").get());
}

}  // namespace
