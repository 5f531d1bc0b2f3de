// The save forms of a watcher's fields, and the cabin chip toggle.
#include "views/search/model/WatcherFormRules.hpp"

#include <algorithm>

#include "models/DateFmt.hpp"
#include "models/TextFold.hpp"

namespace tv {

std::string savedCodeList(std::string_view typed) {
  std::string out = text::upperCased(typed);
  // remove only moves the kept characters forward and returns their new end; erase then cuts the
  // leftover tail.
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  return out;
}

std::set<std::string> savedCabins(const std::set<std::string>& chosen) {
  if (chosen.empty()) return {std::string(Cabin(Cabin::business).rawValue())};
  return chosen;
}

void toggleCabin(std::set<std::string>& cabins, Cabin cabin) {
  const std::string raw(cabin.rawValue());
  // erase returns how many entries it removed, so 0 means the cabin was absent. The last cabin may
  // go too, since savedCabins fills in business on saving.
  if (!cabins.erase(raw)) cabins.insert(raw);
}

Search savedWatcher(Search base, const WatcherFormValues& v) {
  // Fields not assigned here keep what base brought along.
  base.name = v.name;
  base.origin = savedCodeList(v.origin);
  base.destination = savedCodeList(v.destination);
  base.cabins = savedCabins(v.cabins);
  base.minSeats = v.minSeats;
  base.maxStops = v.maxStops;
  base.includePartners = v.includePartners;
  base.dateFrom = DateFmt::iso.format(v.dateFrom);
  base.dateTo = DateFmt::iso.format(v.dateTo);
  // An empty text marks one way, while the form keeps its own return dates.
  base.returnDateFrom = v.roundTrip ? DateFmt::iso.format(v.retFrom) : std::string();
  base.returnDateTo = v.roundTrip ? DateFmt::iso.format(v.retTo) : std::string();
  return base;
}

}  // namespace tv
