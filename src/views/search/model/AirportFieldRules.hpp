// What the airport field derives from its text: the token being typed, the suggestions, the city
// line under the entry, and the text a picked suggestion leaves behind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "models/Airports.hpp"

namespace tv::AirportFieldRules {

// The dropdown never lists more than this many airports.
inline constexpr std::size_t kSuggestionLimit = 6;

// The text a pick writes and whether the entry keeps the keyboard focus afterwards.
struct Pick {
  std::string code;
  bool keepsFocus = false;
  bool operator==(const Pick&) const = default;
};

// In list mode (`multi`) the part after the last ",", else the whole text; trimmed of blanks.
std::string activeToken(std::string_view code, bool multi);
// Airports for the active token: none below two characters or for a token that is already a code.
std::vector<Airport> suggestions(std::string_view code, bool multi);
// The dropdown shows while the entry has focus and there is something to suggest.
bool showsDropdown(std::string_view code, bool multi, bool focused);
// The cities of the parts that are codes, in order, joined by " · "; empty when none is known.
std::string cityNames(std::string_view code);
// The line under the entry: `cityNames`, or one blank so the line keeps its height.
std::string cityLine(std::string_view code);
// List mode trims every part and replaces the last ("OSL,,ba" with BAH → "OSL, , BAH"), focus stays;
// single mode writes the code alone and gives the focus up, which closes the dropdown.
Pick pick(std::string_view code, bool multi, const Airport& picked);
// Whether the row at `index` is followed by a divider: every row but the last.
bool dividerAfter(const std::vector<Airport>& rows, std::size_t index);
// The entry's placeholder.
std::string_view placeholder(bool multi);

}  // namespace tv::AirportFieldRules
