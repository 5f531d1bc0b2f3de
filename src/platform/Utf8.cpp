// UTF-8 helpers on GLib's decoder. A NUL byte is a valid character here (GLib's validators reject it).
#include "platform/Utf8.hpp"

#include <glib.h>

namespace tv::utf8 {

namespace {
// Length of the valid sequence at p, or 0 when it is not valid.
std::size_t validAt(const char* p, const char* end) {
  if (*p == '\0') return 1;
  gunichar c = g_utf8_get_char_validated(p, end - p);
  if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return 0;
  return static_cast<std::size_t>(g_utf8_next_char(p) - p);
}
}  // namespace

bool isValid(std::string_view s) {
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    std::size_t n = validAt(p, end);
    if (n == 0) return false;
    p += n;
  }
  return true;
}

std::string makeValid(std::string_view s) {
  if (isValid(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    std::size_t n = validAt(p, end);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++p;
    } else {
      out.append(p, n);
      p += n;
    }
  }
  return out;
}

std::string prefix(std::string_view s, std::size_t n) {
  const char* p = s.data();
  const char* end = p + s.size();
  for (std::size_t i = 0; i < n && p < end; ++i) {
    std::size_t k = validAt(p, end);
    p += k ? k : 1;
  }
  return std::string(s.data(), p);
}

std::size_t length(std::string_view s) {
  std::size_t count = 0;
  const char* p = s.data();
  const char* end = p + s.size();
  while (p < end) {
    std::size_t k = validAt(p, end);
    p += k ? k : 1;
    ++count;
  }
  return count;
}

}  // namespace tv::utf8
