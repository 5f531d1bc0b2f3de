// Letter case and number classes on GLib's Unicode tables, with ASCII fast paths for the common case.
#include "engine/SASText.hpp"

#include <glib.h>

#include "platform/Utf8.hpp"

namespace tv::SAS::text {

namespace {

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// GLib's case mappers stop at a NUL byte, so map the text piece by piece between NULs.
std::string mapCase(std::string_view s, gchar* (*fn)(const gchar*, gssize)) {
  std::string valid = utf8::makeValid(s);
  std::string out;
  out.reserve(valid.size());
  std::size_t start = 0;
  while (start <= valid.size()) {
    std::size_t end = valid.find('\0', start);
    if (end == std::string::npos) end = valid.size();
    if (end > start) {
      gchar* mapped = fn(valid.data() + start, static_cast<gssize>(end - start));
      if (mapped) out += mapped;
      g_free(mapped);
    }
    if (end < valid.size()) out += '\0';
    start = end + 1;
  }
  return out;
}

}  // namespace

std::string upper(std::string_view s) {
  if (isAscii(s)) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
  }
  return mapCase(s, g_utf8_strup);
}

std::string lower(std::string_view s) {
  if (isAscii(s)) {
    std::string out(s);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  return mapCase(s, g_utf8_strdown);
}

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
