// Whole numbers written for people to read, grouped as the user's locale groups them.
#pragma once

#include <cstdint>
#include <string>

namespace tv {

// `v` in decimal digits with the thousands grouping of the user's numeric locale, taken from the
// environment (LC_ALL, LC_NUMERIC, LANG) as the C library reads it. An unknown or unavailable
// locale falls back to "C": plain digits. For display only; stored numbers go through NumText.
std::string groupedInteger(std::int64_t v);

}  // namespace tv
