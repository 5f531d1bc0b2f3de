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

// The hits being grouped stay where they are; a journey is built from positions into them and
// takes each hit once, so a sort moves indices rather than whole records.
using Positions = std::vector<std::size_t>;

void sortPositions(Positions& at, const std::vector<Match>& hits, bool (*before)(const Match&, const Match&)) {
  std::stable_sort(at.begin(), at.end(), [&](std::size_t a, std::size_t b) { return before(hits[a], hits[b]); });
}

// The first outbound hit of a round-trip watcher; else the first unsold hit; else the first hit.
std::size_t anchorOf(const Positions& at, const std::vector<Match>& hits, const std::vector<Search>& searches) {
  for (std::size_t i : at) {
    auto d = hitDirection(hits[i], searches);
    if (d && *d == "Utreise") return i;
  }
  for (std::size_t i : at)
    if (!hits[i].soldOut) return i;
  return at.front();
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

// One journey from the hits at `at` (in `filtered` order), given each hit's directed key.
JourneyGroup buildJourney(std::string key, const Positions& at, std::vector<Match>& hits,
                          const std::vector<std::string>& directed, const std::vector<Search>& searches,
                          CardOrder cardOrder) {
  JourneyGroup j;
  j.id = std::move(key);
  if (at.empty()) return j;
  const std::size_t anchor = anchorOf(at, hits, searches);
  Positions out, ret;
  for (std::size_t i : at) (directed[i] == directed[anchor] ? out : ret).push_back(i);
  auto before = cardOrder == CardOrder::found ? foundLater : travelsEarlier;
  sortPositions(out, hits, before);
  sortPositions(ret, hits, before);
  const auto codes = pairCodes(hits[anchor]);
  j.title = journeyTitle(hits[anchor], codes, !ret.empty());
  j.region = journeyRegion(codes);
  j.out.reserve(out.size());
  j.ret.reserve(ret.size());
  for (std::size_t i : out) j.out.push_back(std::move(hits[i]));
  for (std::size_t i : ret) j.ret.push_back(std::move(hits[i]));
  return j;
}

JourneyGroup otherJourney(const Positions& at, std::vector<Match>& hits) {
  Positions sorted = at;
  sortPositions(sorted, hits, foundLater);
  JourneyGroup j{"annet", "Annet", Region::other, {}, {}};
  j.out.reserve(sorted.size());
  for (std::size_t i : sorted) j.out.push_back(std::move(hits[i]));
  return j;
}

}  // namespace

std::vector<Match> filtered(const std::vector<Match>& matches, const std::vector<Match>& communityHits,
                            const ViewState& view) {
  auto keep = [&](const Match& m) {
    if (view.watcherFilter && *view.watcherFilter != m.searchId) return false;
    return !(view.hideSoldOut && m.soldOut);
  };
  std::vector<Match> out;
  out.reserve(matches.size() + (view.watcherFilter ? 0 : communityHits.size()));
  for (const Match& m : matches)
    if (keep(m)) out.push_back(m);
  if (!view.watcherFilter)
    for (const Match& m : communityHits)
      if (keep(m)) out.push_back(m);
  return out;
}

JourneyGroup makeJourneyGroup(std::string key, std::vector<Match> hits, const std::vector<Search>& searches,
                              CardOrder cardOrder) {
  Positions at(hits.size());
  std::vector<std::string> directed(hits.size());
  for (std::size_t i = 0; i < hits.size(); ++i) {
    at[i] = i;
    if (auto codes = pairCodes(hits[i])) directed[i] = pairKeyDirected(*codes);
  }
  return buildJourney(std::move(key), at, hits, directed, searches, cardOrder);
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
  std::vector<std::pair<std::string, Positions>> byKey;
  std::unordered_map<std::string, std::size_t> slot;
  std::vector<std::string> directed(filtered.size());
  Positions codeless;
  MetroNames metros;
  for (std::size_t i = 0; i < filtered.size(); ++i) {
    auto codes = pairCodes(filtered[i]);
    if (!codes) {
      codeless.push_back(i);
      continue;
    }
    auto [key, oneWay] = pairKeys(*codes, metros);
    directed[i] = std::move(oneWay);
    auto [it, fresh] = slot.try_emplace(key, byKey.size());
    if (fresh) byKey.emplace_back(std::move(key), Positions{});
    byKey[it->second].second.push_back(i);
  }
  std::vector<JourneyGroup> out;
  out.reserve(byKey.size() + 1);
  for (auto& [key, at] : byKey)
    out.push_back(buildJourney(std::move(key), at, filtered, directed, searches, view.cardOrder));
  if (!codeless.empty()) out.push_back(otherJourney(codeless, filtered));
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
