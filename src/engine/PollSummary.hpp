// PollSummary: the outcome of one polling pass, and its stored form, the JSON text under "last_poll".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/Date.hpp"

namespace tv {

struct PollSummary {
  Date at = 0;                   // when the pass set its running flag (an empty summary: when made)
  std::int64_t searches = 0;     // watchers whose lookups the pass started
  std::int64_t fetched = 0;      // fares of watchers still active after their lookups
  std::int64_t matches = 0;      // fares with at least one cabin that met their watcher
  std::int64_t newAlerts = 0;    // new hits recorded, one per new cabin
  std::int64_t soldOut = 0;      // sold-out records, one per fare with vanished cabins
  std::vector<std::string> errors;  // "søk <id>: <message>" per failed watcher lookup

  bool operator==(const PollSummary&) const = default;

  // Compact JSON {"at","searches","fetched","matches","new","soldout","errors"}; none when it cannot
  // be written (the previous stored summary then stays).
  std::optional<std::string> toJson() const;
  // Reads the stored text: none unless it is a JSON object; missing or mistyped members read as 0,
  // an empty error list or the 1970 date.
  static std::optional<PollSummary> fromJson(std::string_view text);
};

}  // namespace tv
