// The airline's hub rule data: the hub, and the destinations that are looked up from it.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace tv::SAS {

// The hubs; the rule always uses the first.
inline constexpr std::array<std::string_view, 1> hubs{"CPH"};

// Destinations looked up from the hub rather than from a watcher's own origin.
inline constexpr std::array<std::string_view, 12> hubAwardDests{
    "HND", "NRT", "BKK", "SIN", "HKG", "PVG", "PEK", "PKX", "ICN", "DEL", "KUL", "SGN"};

inline bool isHub(std::string_view code) { return std::find(hubs.begin(), hubs.end(), code) != hubs.end(); }

inline bool isHubAwardDest(std::string_view code) {
  return std::find(hubAwardDests.begin(), hubAwardDests.end(), code) != hubAwardDests.end();
}

}  // namespace tv::SAS
