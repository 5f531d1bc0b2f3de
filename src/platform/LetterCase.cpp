// ASCII letters by table; every other character mapped on its own through GLib's full case
// mappings. GLib's locale rules (Turkish and Azeri "i", Lithuanian dots) hang on ASCII "i"/"I", on
// the characters after them and on a handful of capitals; those capitals take the simple mapping.
#include "platform/LetterCase.hpp"

#include <glib.h>

#include "platform/Utf8.hpp"

namespace tv::letterCase {

namespace {

// Capitals whose lower case GLib changes under a Turkish or Lithuanian locale: İ, Ì, Í, Ĩ, Į, Ｉ.
bool localeSensitiveCapital(gunichar c) {
  return c == 0x0130 || c == 0x00CC || c == 0x00CD || c == 0x0128 || c == 0x012E || c == 0xFF29;
}

void appendChar(std::string& out, gunichar c) {
  char buf[6];
  out.append(buf, static_cast<std::size_t>(g_unichar_to_utf8(c, buf)));
}

std::string map(std::string_view s, bool toUpper) {
  const std::string valid = utf8::makeValid(s);
  const char from = toUpper ? 'a' : 'A';
  std::string out;
  out.reserve(valid.size());
  const char* p = valid.data();
  const char* end = p + valid.size();
  while (p < end) {
    const char c = *p;
    if (static_cast<unsigned char>(c) < 0x80) {
      out += (c >= from && c < from + 26) ? static_cast<char>(c ^ 0x20) : c;
      ++p;
      continue;
    }
    const char* next = g_utf8_next_char(p);
    const gunichar u = g_utf8_get_char(p);
    if (!toUpper && localeSensitiveCapital(u)) {
      appendChar(out, g_unichar_tolower(u));
    } else {
      gchar* mapped = toUpper ? g_utf8_strup(p, next - p) : g_utf8_strdown(p, next - p);
      if (mapped) out += mapped;
      g_free(mapped);
    }
    p = next;
  }
  return out;
}

}  // namespace

std::string upper(std::string_view s) { return map(s, true); }

std::string lower(std::string_view s) { return map(s, false); }

}  // namespace tv::letterCase
