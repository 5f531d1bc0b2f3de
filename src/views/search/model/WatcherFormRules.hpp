// The rules the two watcher forms share, the search card and the edit sheet: the cabin chips and
// the forms the typed airports and the chosen cabins take when the watcher is saved.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "models/Date.hpp"
#include "models/Records.hpp"

namespace tv {

// The values both forms edit, as the controls hold them.
struct WatcherFormValues {
  std::string name;
  std::string origin;
  std::string destination;
  std::set<std::string> cabins;
  std::int64_t minSeats = 1;
  std::int64_t maxStops = 2;
  bool includePartners = false;
  bool roundTrip = false;
  Date dateFrom = 0, dateTo = 0, retFrom = 0, retTo = 0;
};

// `base` with the form's values in their saved forms: the name as typed, the codes cleaned, no
// cabin meaning business, the windows as day texts, and no return window for one way.
Search savedWatcher(Search base, const WatcherFormValues& v);

// " osl , cph" becomes "OSL,CPH": upper-cased by the root Unicode mapping (never the user's locale),
// then every space character removed. Commas, tabs and unknown codes stay; nothing is checked.
std::string savedCodeList(std::string_view typed);
// The chosen cabins, or business alone when none is chosen.
std::set<std::string> savedCabins(const std::set<std::string>& chosen);
// A cabin chip's click: removes its raw value when present, inserts it otherwise.
void toggleCabin(std::set<std::string>& cabins, Cabin cabin);

}  // namespace tv
