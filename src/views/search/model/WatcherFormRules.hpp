// The rules the two watcher forms share, the search card and the edit sheet: the cabin chips and
// the forms the typed airports and the chosen cabins take when the watcher is saved.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "models/Records.hpp"

namespace tv {

// " osl , cph" becomes "OSL,CPH": upper-cased by the root Unicode mapping (never the user's locale),
// then every space character removed. Commas, tabs and unknown codes stay; nothing is checked.
std::string savedCodeList(std::string_view typed);
// The chosen cabins, or business alone when none is chosen.
std::set<std::string> savedCabins(const std::set<std::string>& chosen);
// A cabin chip's click: removes its raw value when present, inserts it otherwise.
void toggleCabin(std::set<std::string>& cabins, Cabin cabin);

}  // namespace tv
