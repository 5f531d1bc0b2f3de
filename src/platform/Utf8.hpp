// UTF-8 at the boundary: text from the website or the shared-hits service is made valid here once.
#pragma once

#include <string>
#include <string_view>

namespace tv::utf8 {

bool isValid(std::string_view s);
// Invalid sequences become U+FFFD; valid text comes back unchanged.
std::string makeValid(std::string_view s);
// The first `n` characters (code points) of valid UTF-8 text.
std::string prefix(std::string_view s, std::size_t n);
// Number of characters (code points) of valid UTF-8 text.
std::size_t length(std::string_view s);

}  // namespace tv::utf8
