// What the hits page shows: the filtered hits, grouped into journeys, ordered, and grouped by region.
// Pure functions of the lists they are given; nothing is kept between calls.
#pragma once

#include <string>
#include <vector>

#include "models/Records.hpp"
#include "models/Region.hpp"
#include "views/hits/model/HitsViewState.hpp"
#include "views/hits/model/JourneyGroup.hpp"

namespace tv::HitsPage {

// The stored hits (highest id first), then, with no watcher chosen, the fetched shared hits; only
// the chosen watcher's hits when one is (so stored and fetched shared hits drop out); without the
// sold-out records while `hideSoldOut` is on. Order kept.
std::vector<Match> filtered(const std::vector<Match>& matches, const std::vector<Match>& communityHits,
                            const ViewState& view);

// One journey from the hits of one pair key, in `filtered` order. The anchor is the first outbound
// hit of a round-trip watcher in `searches`, else the first unsold hit, else the first; `out` holds
// the hits in the anchor's direction. Both lists are sorted by `cardOrder`.
JourneyGroup makeJourneyGroup(std::string key, std::vector<Match> hits, const std::vector<Search>& searches,
                              CardOrder cardOrder);

// Whether journey `a` goes before `b`: fewest points first for `cheapest` (journeys without points
// last), newest hit first otherwise. Equal values tie.
bool order(const JourneyGroup& a, const JourneyGroup& b, SortOrder sortOrder);

// The journeys of `filtered` (as `filtered` returns it) in display order: one per pair key, then
// "Annet" for the hits without an airport pair (newest first whatever the card order), stably
// sorted by `order`. Empty without hits.
std::vector<JourneyGroup> journeys(std::vector<Match> filtered, const std::vector<Search>& searches,
                                   const ViewState& view);

struct RegionSection {
  Region region;
  std::vector<JourneyGroup> journeys;

  bool operator==(const RegionSection&) const = default;
};

// `journeys` grouped by region in the regions' case order, each keeping its order; no empty section.
std::vector<RegionSection> regionSections(std::vector<JourneyGroup> journeys);

}  // namespace tv::HitsPage
