// The matching rule of shared hits.
#include "models/Matching.hpp"

#include <glib.h>

#include <set>
#include <string>

#include "models/Hubs.hpp"
#include "platform/NumText.hpp"
#include "platform/Utf8.hpp"

namespace tv::Matching {

namespace {

// Decides whether a shared hit fits at least one watcher. `matchesAWatcher` tries the watchers in
// turn and stops at the first that `accepts` takes. That builds the watcher's routes with
// `routesOf`, then checks route, cabin, day, seats and stops; the matched direction selects the
// day window.
bool isNumberChar(gunichar c) {
  switch (g_unichar_type(c)) {
    case G_UNICODE_DECIMAL_NUMBER:
    case G_UNICODE_LETTER_NUMBER:
    case G_UNICODE_OTHER_NUMBER:
      return true;
    default:
      return false;
  }
}

// The leading run of number characters (Unicode numbers, not only ASCII digits).
std::string_view numberPrefix(std::string_view s) {
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end && *p != '\0') {
    gunichar c = g_utf8_get_char_validated(p, end - p);
    // Stops at an invalid or cut-off sequence, since stepping over one by its lead byte could pass
    // the end of the text.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2) || !isNumberChar(c)) break;
    p = g_utf8_next_char(p);
  }
  return std::string_view(s.data(), static_cast<std::size_t>(p - s.data()));
}

struct Routes {
  std::set<std::string> outbound, inbound;
};

// Pairs every origin with every destination; `inbound` stays empty for a one-way watcher.
Routes routesOf(const Search& w) {
  Routes r;
  for (const std::string& o : Search::codes(w.origin)) {
    for (const std::string& d : Search::codes(w.destination)) {
      // OSL to BKK becomes CPH-BKK, with BKK-CPH as the return, while OSL to CDG keeps its own
      // origin.
      std::string a = SAS::isHubAwardDest(d) && !SAS::isHub(o) ? std::string(SAS::hubs.front()) : o;
      r.outbound.insert(a + "-" + d);
      if (w.isRoundTrip()) r.inbound.insert(d + "-" + a);
    }
  }
  return r;
}

bool inWindow(const std::string& day, const std::string& first, const std::string& last) {
  // Days in "yyyy-MM-dd" form sort as text in calendar order. An empty `last` leaves the window
  // open-ended, and an empty `first` admits any earlier day.
  return !day.empty() && day >= first && (last.empty() || day <= last);
}

bool accepts(const Search& w, const Match& hit) {
  Routes routes = routesOf(w);
  // A route found in both sets counts as outbound and is held to the outbound window.
  bool outbound = routes.outbound.contains(hit.route);
  if (!outbound && !routes.inbound.contains(hit.route)) return false;
  if (!w.cabins.contains(hit.cabin)) return false;
  bool dayFits = outbound ? inWindow(hit.travelDate, w.dateFrom, w.dateTo)
                          : inWindow(hit.travelDate, w.returnDateFrom, w.returnDateTo);
  if (!dayFits) return false;
  // A seat count below 1 is not held against the hit: a watcher wanting 4 seats refuses 3 but lets
  // 0 through.
  if (w.minSeats >= 2 && hit.seats >= 1 && hit.seats < w.minSeats) return false;
  return stopsCount(hit.stopsText) <= w.maxStops;
}

}  // namespace

std::int64_t stopsCount(std::string_view stopsText) {
  if (stopsText.empty() || stopsText.starts_with("direkte")) return 0;
  std::string_view prefix = numberPrefix(stopsText);
  if (prefix.empty()) return 0;
  // Only ASCII digits read as a decimal number; other number characters leave it unreadable.
  for (char c : prefix)
    if (c < '0' || c > '9') return 0;
  // "2 stopp" gives 2; a number `parseInt` cannot deliver counts as 0.
  return num::parseInt(prefix).value_or(0);
}

bool matchesAWatcher(const Match& hit, const std::vector<Search>& searches) {
  for (const Search& w : searches)
    if (accepts(w, hit)) return true;
  return false;
}

}  // namespace tv::Matching
