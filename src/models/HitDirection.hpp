// Which way a hit of a round-trip watcher goes: out from the watcher's origin, or home.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/Records.hpp"

namespace tv {

// "Utreise" or "Hjemreise" for an unsold hit of a round-trip watcher among `searches`; none for a
// sold-out record, a hit whose watcher is not there, or a one-way watcher.
std::optional<std::string> hitDirection(const Match& m, const std::vector<Search>& searches);

}  // namespace tv
