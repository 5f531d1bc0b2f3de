// Upper and lower case of UTF-8 text by the Unicode tables alone, the same in every locale: codes
// and names must not change with the user's language (a Turkish locale would turn "i" into "İ").
#pragma once

#include <string>
#include <string_view>

namespace tv::letterCase {

// Full Unicode upper case ("osl" → "OSL", "æøå" → "ÆØÅ", "ß" → "SS"); damaged bytes become
// U+FFFD first, NUL bytes stay where they are.
std::string upper(std::string_view s);
// Full Unicode lower case, likewise.
std::string lower(std::string_view s);

}  // namespace tv::letterCase
