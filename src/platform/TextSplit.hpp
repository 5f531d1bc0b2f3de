// Splitting a text at one separator, dropping empty pieces: the form of every list kept as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

inline std::vector<std::string> splitNonEmpty(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(sep, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) out.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace tv
