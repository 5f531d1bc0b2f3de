// The built-in airport table: city names, suggestions, metro areas, regions and the city check.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "models/Region.hpp"

namespace tv {

// One row: the upper-case IATA code and the city (or airport) name shown for it.
struct Airport {
  std::string code;
  std::string city;
  bool operator==(const Airport&) const = default;
};

// Every table is built on first use and then shared read-only for the life of the process.
namespace Airports {

// The curated rows followed by the generated rows (1,647 rows, 1,646 codes).
const std::vector<Airport>& all();
// The generated rows alone, sorted by code.
const std::vector<Airport>& genererte();
// Code to airport; where a code stands twice the first row wins. Look up with an upper-case code.
const std::unordered_map<std::string, Airport>& byCode();
// English aliases of some cities, read only by `cityConsistent`.
const std::unordered_map<std::string, std::vector<std::string>>& englishNames();
// The region sets in the order they are tested.
const std::vector<std::pair<Region, std::unordered_set<std::string>>>& regionSets();

// The region of a code in any letter case; `other` when no set holds it.
Region region(std::string_view code);
// The metro-area name: fixed groups ("London" for LHR, LGW …), else the city, else the code itself.
std::string metro(std::string_view code);
// Whether a city name reported for a code can belong to it (always true when there is nothing to test).
bool cityConsistent(std::string_view code, std::string_view city);
// Suggestions for typed text: exact code, city prefix, code prefix, city containing; at most `limit`.
std::vector<Airport> search(std::string_view query, std::size_t limit);

}  // namespace Airports
}  // namespace tv

template <>
struct std::hash<tv::Airport> {
  std::size_t operator()(const tv::Airport& a) const noexcept {
    const std::size_t h = std::hash<std::string>{}(a.code);
    return h ^ (std::hash<std::string>{}(a.city) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  }
};
