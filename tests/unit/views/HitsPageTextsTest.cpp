// The filter bar's watcher rows, count and clear button, the body's choice and the empty-state texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HitFixtures.hpp"
#include "models/Region.hpp"
#include "views/hits/model/HitsPageTexts.hpp"

namespace {

using namespace tv::HitsPage;

// Checks the filter bar and the body through plain values: watcherChoices() builds the picker
// rows, selectedWatcherRow() finds the filter's row among them, and countText(), canClear(),
// body() and emptyStateText() turn the hits and the order into what is shown. The row index
// depends on the leading "Alle overvåkere" row, which is there even without watchers.
TEST(HitsPageTexts, WatcherPickerListsEveryWatcherByDisplayName) {
  tv::Search paused = tvtest::watcher(4, "OSL", "JFK,EWR", true);
  paused.enabled = false;
  tv::Search named = tvtest::watcher(9, "BGO", "BKK", false);
  named.name = "Thailand i påsken";
  auto rows = watcherChoices({paused, named});
  // The paused watcher keeps its row. Having no name, it shows its origin and destination, while a
  // name replaces that text entirely.
  const std::vector<WatcherChoice> want = {
      {std::nullopt, "Alle overvåkere"}, {4, "OSL → JFK,EWR"}, {9, "Thailand i påsken"}};
  EXPECT_EQ(rows, want);
  EXPECT_EQ(watcherChoices({}), (std::vector<WatcherChoice>{{std::nullopt, "Alle overvåkere"}}));
}

TEST(HitsPageTexts, SelectedRowFollowsTheFilterAndIsNoneForAGoneWatcher) {
  auto rows = watcherChoices({tvtest::watcher(4, "OSL", "JFK", true), tvtest::watcher(9, "BGO", "BKK", false)});
  // Row 0 is the unfiltered choice, so the watchers start at row 1. Id 5 has no row and yields no
  // selection instead of falling back to row 0.
  const std::pair<std::optional<std::int64_t>, std::optional<std::size_t>> cases[] = {
      {std::nullopt, 0}, {4, 1}, {9, 2}, {5, std::nullopt}};
  for (const auto& [filter, row] : cases) EXPECT_EQ(selectedWatcherRow(rows, filter), row) << filter.value_or(-1);
}

TEST(HitsPageTexts, CountAndClearButton) {
  EXPECT_EQ(countText(0), "0 treff");
  EXPECT_EQ(countText(12), "12 treff");
  EXPECT_EQ(countText(2500), "2500 treff");  // counts are never grouped
  EXPECT_FALSE(canClear({}));
  // One sold-out record is enough to enable clearing; the hit need not be available.
  EXPECT_TRUE(canClear({tvtest::soldOut(1, 1, "2025-03-12-OSL-JFK-SK1")}));
}

TEST(HitsPageTexts, BodyAndEmptyState) {
  // Emptiness is decided before the order, so no order shows an empty list or empty sections.
  EXPECT_EQ(body(true, SortOrder::region), Body::emptyState);
  EXPECT_EQ(body(true, SortOrder::cheapest), Body::emptyState);
  EXPECT_EQ(body(false, SortOrder::region), Body::regionSections);
  EXPECT_EQ(body(false, SortOrder::found), Body::journeyList);
  EXPECT_EQ(body(false, SortOrder::cheapest), Body::journeyList);
  // The text looks at the stored hits only.
  EXPECT_EQ(emptyStateText({}), "Ingen treff ennå. Når et søk finner ny saver-plass, dukker reisen opp her.");
  EXPECT_EQ(emptyStateText({tvtest::hit(1, 1, "OSL-JFK")}), "Ingen treff matcher filtrene.");
}

TEST(HitsPageTexts, RegionHeadingsInCaseOrder) {
  const char* want[] = {"🇺🇸 USA & Canada", "🌴 Latin-Amerika & Karibia", "🌏 Asia",   "🕌 Midtøsten",
                        "🌍 Afrika & Indiske hav", "🦘 Oseania",               "🇪🇺 Europa", "🌐 Annet"};
  // The loop runs over allCases and reads the title at the same index, so a new or moved region
  // needs the same change in the table above.
  for (std::size_t i = 0; i < tv::Region::allCases.size(); ++i) EXPECT_EQ(tv::Region::allCases[i].title(), want[i]);
}

}  // namespace
