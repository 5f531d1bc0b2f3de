// A watcher's legs: its route pairs under the hub rule, the days of its windows, the batch that one
// pass looks up (all legs, or 60 from a rotating cursor), the batch's groups and the fare-key prefixes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/LegContract.hpp"
#include "models/Records.hpp"

namespace tv::legs {

// One lookup: a route on one day "yyyyMMdd".
struct Leg {
  std::string origin;
  std::string destination;
  std::string day;
  bool operator==(const Leg&) const = default;
};

using RoutePair = std::pair<std::string, std::string>;

// Legs one pass looks up per watcher, and the cap on each window's days.
inline constexpr std::size_t kLegsPerPass = 60;
inline constexpr std::int64_t kDayCap = 330;

// Origins in the order typed × destinations sorted; without partner airlines a hub award destination
// is looked up from the hub. A pair that occurred before is dropped.
std::vector<RoutePair> routePairs(const std::vector<std::string>& origins, std::vector<std::string> destinations,
                                  bool includePartners);

// Every pair over the outbound days, then every reversed pair over the return days.
std::vector<Leg> expand(const std::vector<RoutePair>& pairs, const std::vector<std::string>& outboundDays,
                        const std::vector<std::string>& returnDays);

struct Batch {
  std::vector<Leg> legs;
  // The cursor to store before the lookups; none when the watcher does not rotate.
  std::optional<std::int64_t> nextCursor;
  // All legs of a rotating watcher, else 0.
  std::int64_t rotationTotal = 0;
};

// All legs when there are at most kLegsPerPass, else kLegsPerPass from the stored cursor, wrapping.
// A cursor text that is not a whole number counts as 0.
Batch pickBatch(const std::vector<Leg>& all, std::optional<std::string_view> cursorText);

// Consecutive legs of the same route form one group.
std::vector<LegGroup> group(const std::vector<Leg>& batch);

// "yyyyMMdd" as "yyyy-MM-dd"; a day of another length unchanged.
std::string dashedDay(std::string_view day);
// The beginning of every fare key of this route on this day: "yyyy-MM-dd-ORG-DST-".
std::string fareKeyPrefix(std::string_view day, std::string_view origin, std::string_view destination);

}  // namespace tv::legs
