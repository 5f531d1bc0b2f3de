// The search card's fixed choices: the two ready-made presets and the two trip-type pills.
#pragma once

#include <array>
#include <string_view>

namespace tv {

// A preset chip: its text differs from the name the preset stores.
struct SearchPreset {
  std::string_view chip;
  std::string_view name;
  std::string_view origin;
  std::string_view destination;
};

inline constexpr std::array<SearchPreset, 2> kSearchPresets{{
    {"🇺🇸 USA i business", "USA i business", "OSL, CPH, AMS, CDG",
     "ATL, BOS, ORD, DTW, LAX, MSP, JFK, EWR, SLC, SFO, SEA, IAD"},
    {"🌏 Asia i business", "Asia i business", "CPH", "BKK, HND, NRT, SIN, PVG"},
}};

// A trip-type pill: selected while the draft's round-trip flag equals `roundTrip`, which a click sets.
struct TripPill {
  std::string_view text;
  bool roundTrip;
};

inline constexpr std::array<TripPill, 2> kTripPills{{
    {"⇄ Tur/retur", true},
    {"→ Én vei", false},
}};

}  // namespace tv
