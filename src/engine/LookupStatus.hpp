// The worker's status line and lookup count for each progress event of a watcher's leg run.
#pragma once

#include <string>
#include <string_view>

#include "engine/LegContract.hpp"

namespace tv::legs {

// The status text the worker publishes for `event` while it looks up the watcher named `watcherName`.
std::string statusText(const LegEvent& event, std::string_view watcherName);

// Whether the event is one more day looked up.
bool countsLookup(const LegEvent& event);

}  // namespace tv::legs
