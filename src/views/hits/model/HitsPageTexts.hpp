// What the hits page's filter bar, empty state and clear confirmation show, worked out from the
// lists they read, so the widgets only lay them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/Records.hpp"
#include "views/hits/model/HitsViewState.hpp"

namespace tv::HitsPage {

inline constexpr std::string_view kTitle = "Treff";
inline constexpr std::string_view kAllWatchers = "Alle overvåkere";
inline constexpr std::string_view kCardOrderLabel = "Kort:";
inline constexpr std::string_view kCardOrderHelp = "Rekkefølgen på kortene i hver reisegruppe";
inline constexpr std::string_view kHideSoldOut = "Skjul utsolgte";
inline constexpr std::string_view kClear = "Tøm treff";
inline constexpr std::string_view kConfirmTitle = "Slette alle treff?";
inline constexpr std::string_view kConfirmMessage =
    "Fjerner alle kortene fra listen. Overvåkerne beholdes, og nye treff varsles som før.";
inline constexpr std::string_view kConfirmDelete = "Slett alle treff";
inline constexpr std::string_view kConfirmCancel = "Avbryt";
inline constexpr std::string_view kNoHitsYet =
    "Ingen treff ennå. Når et søk finner ny saver-plass, dukker reisen opp her.";
inline constexpr std::string_view kNoHitsMatch = "Ingen treff matcher filtrene.";

// One row of the watcher picker: its label and the `watcherFilter` it stands for.
struct WatcherChoice {
  std::optional<std::int64_t> id;
  std::string label;

  bool operator==(const WatcherChoice&) const = default;
};

// "Alle overvåkere", then every watcher (paused ones too) by its display name, in list order.
std::vector<WatcherChoice> watcherChoices(const std::vector<Search>& searches);
// The row of `watcherFilter` among `choices`; none when the chosen watcher is no longer listed
// (the filter stays as the bar wrote it, and the picker shows no row selected).
std::optional<std::size_t> selectedWatcherRow(const std::vector<WatcherChoice>& choices,
                                              std::optional<std::int64_t> watcherFilter);

// "12 treff": the number of hits the page shows, in plain digits.
std::string countText(std::size_t filteredCount);
// "Tøm treff" works while any hit is stored; the filters and the fetched shared hits do not count.
bool canClear(const std::vector<Match>& matches);

// What stands below the filter bar.
enum class Body { emptyState, regionSections, journeyList };
Body body(bool filteredEmpty, SortOrder sortOrder);
// The empty state's text, chosen by the stored hits alone: fetched shared hits never make it say
// that the filters hide everything.
std::string_view emptyStateText(const std::vector<Match>& matches);

}  // namespace tv::HitsPage
