// Whether a hit that other users shared fits one of the user's watchers: route in either direction
// with the hub rule, day inside that direction's window, cabin, seats and stops.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "models/Records.hpp"

namespace tv::Matching {

// The number a hit's stops text begins with; 0 for "direkte…", an empty text or no leading number.
std::int64_t stopsCount(std::string_view stopsText);

// True when at least one of `searches` accepts the hit. `enabled` and `includePartners` are not
// consulted: the hub rule applies to every watcher here.
bool matchesAWatcher(const Match& hit, const std::vector<Search>& searches);

}  // namespace tv::Matching
