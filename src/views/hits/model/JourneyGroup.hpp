// One journey of the hits page: every hit between one pair of metro areas, split by direction, and
// the values its header sums up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/Date.hpp"
#include "models/Records.hpp"
#include "models/Region.hpp"

namespace tv {

struct JourneyGroup {
  std::string id;     // the undirected pair key, or "annet" for the hits without an airport pair
  std::string title;  // "Oslo ⇄ New York", "Oslo → New York", "Annet"
  Region region = Region::other;
  std::vector<Match> out;  // the anchor hit's direction, in card order
  std::vector<Match> ret;  // the other direction, in card order

  bool operator==(const JourneyGroup&) const = default;

  // The values below are worked out over `out` then `ret` at every call.

  // The fewest points of an unsold hit with 1 point or more; none when no hit has such points.
  std::optional<std::int64_t> cheapest() const;
  // The latest `foundAt`, sold-out records included; none only without hits.
  std::optional<Date> newest() const;
  std::int64_t activeCount() const;
  std::int64_t soldOutCount() const;
  // "07.03", or "01.03 – 15.04" from the earliest to the latest travel day of the unsold hits; none
  // when no unsold hit has a travel day.
  std::optional<std::string> dateSpan() const;
};

// The short day of a travel day: "2025-03-07" gives "07.03"; a text of another shape comes back whole.
std::string journeyDayText(std::string_view travelDate);

}  // namespace tv
