// Upper case and folding on the locale-free case mapping, g_utf8_normalize and g_utf8_casefold.
#include "models/TextFold.hpp"

#include <glib.h>

#include "platform/LetterCase.hpp"
#include "platform/Utf8.hpp"

namespace tv::text {

namespace {

// Takes ownership of a GLib-allocated string: copies it, then frees it. Null, which GLib's
// normalizer returns for invalid UTF-8, becomes an empty string.
std::string take(gchar* s) {
  if (!s) return {};
  std::string out(s);
  g_free(s);
  return out;
}

}  // namespace

std::string upperCased(std::string_view s) { return letterCase::upper(s); }

std::string folded(std::string_view s) {
  const std::string valid = utf8::makeValid(s);
  const std::string nfd = take(g_utf8_normalize(valid.c_str(), static_cast<gssize>(valid.size()), G_NORMALIZE_NFD));
  std::string bare;
  bare.reserve(nfd.size());
  for (const char* p = nfd.c_str(); *p; p = g_utf8_next_char(p)) {
    // NFD has split "á" into "a" and U+0301; the accent is a non-spacing mark and is skipped,
    // leaving "a".
    if (g_unichar_type(g_utf8_get_char(p)) == G_UNICODE_NON_SPACING_MARK) continue;
    const char* next = g_utf8_next_char(p);
    bare.append(p, static_cast<std::size_t>(next - p));
  }
  const std::string caseless = take(g_utf8_casefold(bare.c_str(), static_cast<gssize>(bare.size())));
  const std::string lower = letterCase::lower(caseless);
  // Recomposes what NFD split but the loop kept, such as Hangul syllables, whose parts are letters
  // rather than marks.
  return take(g_utf8_normalize(lower.c_str(), static_cast<gssize>(lower.size()), G_NORMALIZE_NFC));
}

}  // namespace tv::text
