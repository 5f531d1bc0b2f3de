// What the watchers section derives on every render: the "N aktive" pill, the check-all button's
// state, which strips show, and the cards in list order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/Records.hpp"

namespace tv {

inline constexpr std::string_view kWatchersEmptyText =
    "Ingen overvåkere ennå. Fyll inn reisedetaljer over og trykk Søk.";

struct WatchersSectionState {
  std::string enabledPill;  // "2 aktive"
  bool empty = true;        // no watcher: the empty text instead of the list
  bool checkAllEnabled = true;
  double checkAllOpacity = 1;
  bool showsActivity = false;             // the activity strip, while a pass runs
  bool showsLastCheck = false;            // the last-check strip, once a pass was recorded
  std::vector<std::int64_t> cardIds;      // one card per watcher, in the order given (id order)
  bool operator==(const WatchersSectionState&) const = default;
};

// The watchers whose `enabled` is set.
std::int64_t enabledCount(const std::vector<Search>& searches);
WatchersSectionState watchersSection(const std::vector<Search>& searches, bool isRunning, bool hasLastPoll);

}  // namespace tv
