// Region raw values and section headings.
#include "models/Region.hpp"

namespace tv {

namespace {
// Maps regions to headings and stored numbers back to regions, both by array position, so the
// order of these titles must follow the numeric region values.
constexpr std::array<std::string_view, 8> kTitles{
    "🇺🇸 USA & Canada", "🌴 Latin-Amerika & Karibia", "🌏 Asia",   "🕌 Midtøsten",
    "🌍 Afrika & Indiske hav", "🦘 Oseania",               "🇪🇺 Europa", "🌐 Annet",
};
}  // namespace

const std::array<Region, 8> Region::allCases{Region::usa,    Region::latam,   Region::asia,   Region::middleEast,
                                             Region::africa, Region::oceania, Region::europe, Region::other};

std::optional<Region> Region::fromRawValue(int raw) {
  // Negative numbers are refused before the cast to an unsigned index, where they would become
  // huge.
  if (raw < 0 || raw >= static_cast<int>(allCases.size())) return std::nullopt;
  return allCases[static_cast<std::size_t>(raw)];
}

std::string_view Region::title() const { return kTitles[static_cast<std::size_t>(v_)]; }

}  // namespace tv
