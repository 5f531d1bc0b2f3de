// Filtering, grouping by pair key, the anchor and direction split of each journey, and the orders.
#include "views/hits/model/Journeys.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>

#include "models/Airports.hpp"
#include "models/HitDirection.hpp"
#include "views/hits/model/HitPairs.hpp"

namespace tv::HitsPage {

namespace {

bool foundLater(const Match& a, const Match& b) { return a.foundAt > b.foundAt; }
bool travelsEarlier(const Match& a, const Match& b) { return a.travelDate < b.travelDate; }

void sortCards(std::vector<Match>& hits, CardOrder cardOrder) {
  std::stable_sort(hits.begin(), hits.end(), cardOrder == CardOrder::found ? foundLater : travelsEarlier);
}

// The first outbound hit of a round-trip watcher; else the first unsold hit; else the first hit.
std::size_t anchorIndex(const std::vector<Match>& hits, const std::vector<Search>& searches) {
  for (std::size_t i = 0; i < hits.size(); ++i) {
    auto d = hitDirection(hits[i], searches);
    if (d && *d == "Utreise") return i;
  }
  for (std::size_t i = 0; i < hits.size(); ++i)
    if (!hits[i].soldOut) return i;
  return 0;
}

std::string directedKey(const Match& m) {
  auto codes = pairCodes(m);
  return codes ? pairKeyDirected(*codes) : std::string();
}

// "Oslo ⇄ New York": the anchor's own city texts, its codes where they are empty, "?" without either.
std::string journeyTitle(const Match& anchor, const std::optional<CodePair>& codes, bool bothWays) {
  std::string from = !anchor.fromCity.empty() ? anchor.fromCity : codes ? codes->from : "?";
  std::string to = !anchor.toCity.empty() ? anchor.toCity : codes ? codes->to : "?";
  return from + (bothWays ? " ⇄ " : " → ") + to;
}

// Of the two codes' regions the one listed first (a Europe–USA journey is in `usa`).
Region journeyRegion(const std::optional<CodePair>& codes) {
  if (!codes) return Region::other;
  Region a = Airports::region(codes->from), b = Airports::region(codes->to);
  return b.rawValue() < a.rawValue() ? b : a;
}

JourneyGroup otherJourney(std::vector<Match> hits) {
  std::stable_sort(hits.begin(), hits.end(), foundLater);
  return JourneyGroup{"annet", "Annet", Region::other, std::move(hits), {}};
}

}  // namespace

std::vector<Match> filtered(const std::vector<Match>& matches, const std::vector<Match>& communityHits,
                            const ViewState& view) {
  auto keep = [&](const Match& m) {
    if (view.watcherFilter && *view.watcherFilter != m.searchId) return false;
    return !(view.hideSoldOut && m.soldOut);
  };
  std::vector<Match> out;
  for (const Match& m : matches)
    if (keep(m)) out.push_back(m);
  if (!view.watcherFilter)
    for (const Match& m : communityHits)
      if (keep(m)) out.push_back(m);
  return out;
}

JourneyGroup makeJourneyGroup(std::string key, std::vector<Match> hits, const std::vector<Search>& searches,
                              CardOrder cardOrder) {
  JourneyGroup j;
  j.id = std::move(key);
  if (hits.empty()) return j;
  const Match anchor = hits[anchorIndex(hits, searches)];
  const std::string anchorKey = directedKey(anchor);
  for (Match& m : hits) (directedKey(m) == anchorKey ? j.out : j.ret).push_back(std::move(m));
  sortCards(j.out, cardOrder);
  sortCards(j.ret, cardOrder);
  const auto codes = pairCodes(anchor);
  j.title = journeyTitle(anchor, codes, !j.ret.empty());
  j.region = journeyRegion(codes);
  return j;
}

bool order(const JourneyGroup& a, const JourneyGroup& b, SortOrder sortOrder) {
  if (sortOrder == SortOrder::cheapest) {
    auto ca = a.cheapest();
    auto cb = b.cheapest();
    return ca && *ca < cb.value_or(std::numeric_limits<std::int64_t>::max());
  }
  auto na = a.newest();
  auto nb = b.newest();
  const Date earliest = -std::numeric_limits<Date>::infinity();
  return na.value_or(earliest) > nb.value_or(earliest);
}

std::vector<JourneyGroup> journeys(std::vector<Match> filtered, const std::vector<Search>& searches,
                                   const ViewState& view) {
  // Pair keys in the order they first occur, so ties keep the order of the hits.
  std::vector<std::pair<std::string, std::vector<Match>>> byKey;
  std::unordered_map<std::string, std::size_t> slot;
  std::vector<Match> codeless;
  for (Match& m : filtered) {
    auto codes = pairCodes(m);
    if (!codes) {
      codeless.push_back(std::move(m));
      continue;
    }
    std::string key = pairKey(*codes);
    auto [it, fresh] = slot.try_emplace(key, byKey.size());
    if (fresh) byKey.emplace_back(std::move(key), std::vector<Match>{});
    byKey[it->second].second.push_back(std::move(m));
  }
  std::vector<JourneyGroup> out;
  out.reserve(byKey.size() + 1);
  for (auto& [key, hits] : byKey)
    out.push_back(makeJourneyGroup(std::move(key), std::move(hits), searches, view.cardOrder));
  if (!codeless.empty()) out.push_back(otherJourney(std::move(codeless)));
  const SortOrder sortOrder = view.sortOrder;
  std::stable_sort(out.begin(), out.end(),
                   [sortOrder](const JourneyGroup& a, const JourneyGroup& b) { return order(a, b, sortOrder); });
  return out;
}

std::vector<RegionSection> regionSections(std::vector<JourneyGroup> journeys) {
  std::vector<RegionSection> sections;
  for (Region r : Region::allCases) {
    RegionSection s{r, {}};
    for (JourneyGroup& j : journeys)
      if (j.region == r) s.journeys.push_back(std::move(j));
    if (!s.journeys.empty()) sections.push_back(std::move(s));
  }
  return sections;
}

}  // namespace tv::HitsPage
