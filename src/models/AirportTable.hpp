// The raw airport rows and region sets as compiled-in constants; `Airports` builds its tables from them.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "models/Region.hpp"

namespace tv::airport_table {

struct Row {
  std::string_view code;
  std::string_view city;
};

struct RegionCodes {
  Region region;
  std::span<const std::string_view> codes;  // ascending
};

// The hand-picked rows in suggestion order (one code stands twice).
extern const std::array<Row, 111> curated;
// The generated rows, sorted by code, none repeating a curated code.
extern const std::array<Row, 1536> generated;
// Disjoint sets, tested in this order.
extern const std::array<RegionCodes, 7> regionSets;

}  // namespace tv::airport_table
