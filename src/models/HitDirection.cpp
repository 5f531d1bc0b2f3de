// The direction rule, with the hub: a hit that starts at the hub goes out only towards one of the
// watcher's own destinations, so the hub leg home (CPH-OSL of an OSL→CPH watcher) stays a return.
#include "models/HitDirection.hpp"

#include <algorithm>

#include "models/Hubs.hpp"
#include "platform/TextSplit.hpp"

namespace tv {

namespace {

bool holds(const std::vector<std::string>& codes, const std::string& code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

std::optional<std::string> hitDirection(const Match& m, const std::vector<Search>& searches) {
  if (m.soldOut) return std::nullopt;
  auto w = std::find_if(searches.begin(), searches.end(), [&](const Search& s) { return s.id == m.searchId; });
  if (w == searches.end() || !w->isRoundTrip()) return std::nullopt;
  auto codes = splitNonEmpty(m.route, '-');
  std::string first = codes.size() > 0 ? codes[0] : "";
  std::string second = codes.size() > 1 ? codes[1] : "";
  bool outbound = holds(Search::codes(w->origin), first) ||
                  (SAS::isHub(first) && holds(Search::codes(w->destination), second));
  return std::string(outbound ? "Utreise" : "Hjemreise");
}

}  // namespace tv
