// Numbers as text without the locale: GTK switches the process to the user's locale, where "10,0"
// would replace "10.0". Every stored or sent number goes through these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv::num {

std::string toText(std::int64_t v);
// Shortest text that reads back to the same double ("10", "10.5", "1734567890.123").
std::string toText(double v);
// Whole text must be a decimal integer (optional leading '-'); blanks around it are allowed.
std::optional<std::int64_t> parseInt(std::string_view s);
// Whole text must be a decimal number ("5", "5.0", "-1.5e3", "inf"); blanks around it are allowed.
std::optional<double> parseDouble(std::string_view s);

}  // namespace tv::num
