// The filter bar's rows and count, the empty state's choice and the body's content.
#include "views/hits/model/HitsPageTexts.hpp"

#include "platform/NumText.hpp"

namespace tv::HitsPage {

std::vector<WatcherChoice> watcherChoices(const std::vector<Search>& searches) {
  std::vector<WatcherChoice> rows;
  rows.reserve(searches.size() + 1);
  // This row's empty id equals an unset `watcherFilter`, so `selectedWatcherRow` finds it at index
  // 0 when no watcher is chosen.
  rows.push_back({std::nullopt, std::string(kAllWatchers)});
  for (const Search& s : searches) rows.push_back({s.id, s.displayName()});
  return rows;
}

std::optional<std::size_t> selectedWatcherRow(const std::vector<WatcherChoice>& choices,
                                              std::optional<std::int64_t> watcherFilter) {
  // Two empty optionals compare equal and an empty one never equals an id, so the "all" row needs
  // no case of its own.
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].id == watcherFilter) return i;
  return std::nullopt;
}

std::string countText(std::size_t filteredCount) {
  return num::toText(static_cast<std::int64_t>(filteredCount)) + " treff";
}

bool canClear(const std::vector<Match>& matches) { return !matches.empty(); }

Body body(bool filteredEmpty, SortOrder sortOrder) {
  // Tested first, so an empty list shows the empty state under every sort order.
  if (filteredEmpty) return Body::emptyState;
  return sortOrder == SortOrder::region ? Body::regionSections : Body::journeyList;
}

std::string_view emptyStateText(const std::vector<Match>& matches) {
  // Five stored hits, all sold out and hidden, give `kNoHitsMatch`; `body` picks the empty state
  // from the filtered list, this text from the stored one.
  return matches.empty() ? kNoHitsYet : kNoHitsMatch;
}

}  // namespace tv::HitsPage
