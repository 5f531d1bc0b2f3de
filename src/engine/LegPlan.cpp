// Leg expansion, rotation and grouping of one watcher's lookups.
#include "engine/LegPlan.hpp"

#include <algorithm>
#include <set>

#include "engine/PollInterval.hpp"
#include "models/Hubs.hpp"

namespace tv::legs {

namespace {

template <class Range>
bool holds(const Range& r, std::string_view code) {
  for (const auto& c : r) {
    if (std::string_view(c) == code) return true;
  }
  return false;
}

}  // namespace

std::vector<RoutePair> routePairs(const std::vector<std::string>& origins, std::vector<std::string> destinations,
                                  bool includePartners) {
  // Sorting the by-value copy makes the leg order independent of how the destinations were typed.
  // The rotation cursor is an index into that order.
  std::sort(destinations.begin(), destinations.end());
  std::vector<RoutePair> pairs;
  std::set<std::string> taken;
  auto add = [&](const std::string& o, const std::string& d) {
    // The hub rule can give the same pair for several origins: two origins outside the hubs with
    // one hub award destination both yield each hub's route, and only the first is kept.
    if (taken.insert(o + "-" + d).second) pairs.emplace_back(o, d);
  };
  for (const auto& o : origins) {
    for (const auto& d : destinations) {
      // The typed origin drops out for this destination, and one pair per hub takes its place. An
      // origin that is itself a hub keeps just its own pair.
      if (!includePartners && holds(SAS::hubAwardDests, d) && !holds(SAS::hubs, o)) {
        for (const auto& hub : SAS::hubs) add(std::string(hub), d);
      } else {
        add(o, d);
      }
    }
  }
  return pairs;
}

std::vector<Leg> expand(const std::vector<RoutePair>& pairs, const std::vector<std::string>& outboundDays,
                        const std::vector<std::string>& returnDays) {
  std::vector<Leg> out;
  out.reserve(pairs.size() * (outboundDays.size() + returnDays.size()));
  for (const auto& [o, d] : pairs) {
    for (const auto& day : outboundDays) out.push_back({o, d, day});
  }
  for (const auto& [o, d] : pairs) {
    for (const auto& day : returnDays) out.push_back({d, o, day});
  }
  return out;
}

Batch pickBatch(const std::vector<Leg>& all, std::optional<std::string_view> cursorText) {
  Batch b;
  // Exactly 60 legs still fit one pass, so rotation begins at 61; below that nextCursor stays
  // empty.
  if (all.size() <= kLegsPerPass) {
    b.legs = all;
    return b;
  }
  const auto n = static_cast<std::int64_t>(all.size());
  std::int64_t cursor = 0;
  if (cursorText) cursor = interval::parseWhole(*cursorText).value_or(0);
  std::int64_t start = cursor % n;
  // The remainder takes the sign of the cursor, so a stored -5 with 100 legs gives -5 and becomes
  // 95 here.
  if (start < 0) start += n;
  b.legs.reserve(kLegsPerPass);
  for (std::size_t i = 0; i < kLegsPerPass; ++i) {
    b.legs.push_back(all[static_cast<std::size_t>((start + static_cast<std::int64_t>(i)) % n)]);
  }
  // With 100 legs and start 80 the batch is 80 to 99, then 0 to 39, and the next cursor is 40. As
  // n is above 60, no index repeats within a batch.
  b.nextCursor = (start + static_cast<std::int64_t>(kLegsPerPass)) % n;
  b.rotationTotal = n;
  return b;
}

std::vector<LegGroup> group(const std::vector<Leg>& batch) {
  std::vector<LegGroup> groups;
  for (const auto& leg : batch) {
    // Only the last group is compared, so a route that comes back after another one opens a second
    // group and the batch order is kept.
    if (groups.empty() || groups.back().origin != leg.origin || groups.back().destination != leg.destination) {
      groups.push_back({leg.origin, leg.destination, {}});
    }
    groups.back().days.push_back(leg.day);
  }
  return groups;
}

std::string dashedDay(std::string_view day) {
  if (day.size() != 8) return std::string(day);
  std::string out;
  out.reserve(10);
  out.append(day.substr(0, 4)).append("-").append(day.substr(4, 2)).append("-").append(day.substr(6, 2));
  return out;
}

std::string fareKeyPrefix(std::string_view day, std::string_view origin, std::string_view destination) {
  std::string p = dashedDay(day);
  // The closing dash ends the destination, so a longer code with the same beginning cannot match.
  // The layout must stay in step with fareKey.
  p.append("-").append(origin).append("-").append(destination).append("-");
  return p;
}

}  // namespace tv::legs
