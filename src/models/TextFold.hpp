// Text forms for comparing names: upper-cased codes and the case- and accent-free form of search.
// Built on ICU's root case mapping and GLib's Unicode tables, so they never depend on the process locale.
#pragma once

#include <string>
#include <string_view>

namespace tv::text {

// Full Unicode upper case ("osl" → "OSL", "æøå" → "ÆØÅ"); damaged bytes become U+FFFD first.
std::string upperCased(std::string_view s);
// Case-insensitive and accent-insensitive form: decomposed, combining marks dropped, case-folded,
// lower-cased ("Málaga" → "malaga", "GÖTEBORG" → "goteborg"). Letters such as "ø" stay themselves.
std::string folded(std::string_view s);

}  // namespace tv::text
