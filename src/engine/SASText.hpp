// Text operations the site conventions and the parsers share: letter case, trimming and query encoding.
#pragma once

#include <string>
#include <string_view>

namespace tv::SAS::text {

// Unicode upper and lower case, the same in every locale (platform/LetterCase.hpp).
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// Blanks and tabs removed from both ends.
std::string_view trimBlanks(std::string_view s);

// Every byte outside the unreserved set (letters, digits, "-", ".", "_", "~") as %XX, so the value
// stands as one query component whatever it holds ("&", "=", "+", "#", ";" included).
std::string encodeComponent(std::string_view s);

// The characters of valid UTF-8 text that are numbers (Unicode Nd, Nl and No), in order.
std::string numberChars(std::string_view s);

}  // namespace tv::SAS::text
