// The store's text lists: a cabin set kept as one sorted, comma-joined text, and splitting such texts.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The pieces of `text` between `sep`, empty pieces dropped, in order.
std::vector<std::string> splitList(std::string_view text, char sep);
// Raw values ascending (plain byte order), joined by "," with no blanks; an empty set gives "".
std::string joinCabins(const std::set<std::string>& cabins);
// The reverse: split at "," dropping empty pieces.
std::set<std::string> splitCabins(std::string_view text);
// `text` without horizontal white space (tab and the Unicode space separators) at either end;
// line feeds stay.
std::string trimHorizontal(std::string_view text);

}  // namespace tv
