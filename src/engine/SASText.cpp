// Letter case (locale-free), trimming, query encoding and number classes on GLib's Unicode tables.
#include "engine/SASText.hpp"

#include <glib.h>

#include "platform/LetterCase.hpp"
#include "platform/Utf8.hpp"

namespace tv::SAS::text {

std::string upper(std::string_view s) { return letterCase::upper(s); }

std::string lower(std::string_view s) { return letterCase::lower(s); }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string encodeComponent(std::string_view s) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

std::string numberChars(std::string_view s) {
  std::string valid = utf8::makeValid(s);
  std::string out;
  const char* p = valid.data();
  const char* end = p + valid.size();
  while (p < end) {
    if (*p == '\0') {
      ++p;
      continue;
    }
    const char* next = g_utf8_next_char(p);
    if (next > end) break;
    switch (g_unichar_type(g_utf8_get_char(p))) {
      case G_UNICODE_DECIMAL_NUMBER:
      case G_UNICODE_LETTER_NUMBER:
      case G_UNICODE_OTHER_NUMBER:
        out.append(p, next);
        break;
      default:
        break;
    }
    p = next;
  }
  return out;
}

}  // namespace tv::SAS::text
