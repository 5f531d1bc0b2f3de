// The save forms of a watcher's airports and cabins, and the cabin chip toggle.
#include "views/search/model/WatcherFormRules.hpp"

#include <algorithm>

#include "models/TextFold.hpp"

namespace tv {

std::string savedCodeList(std::string_view typed) {
  std::string out = text::upperCased(typed);
  out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
  return out;
}

std::set<std::string> savedCabins(const std::set<std::string>& chosen) {
  if (chosen.empty()) return {std::string(Cabin(Cabin::business).rawValue())};
  return chosen;
}

void toggleCabin(std::set<std::string>& cabins, Cabin cabin) {
  const std::string raw(cabin.rawValue());
  if (!cabins.erase(raw)) cabins.insert(raw);
}

}  // namespace tv
