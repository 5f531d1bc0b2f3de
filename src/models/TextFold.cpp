// Upper case on ICU's root case mapping; folding on g_utf8_normalize and g_utf8_casefold.
#include "models/TextFold.hpp"

#include <glib.h>
#include <unicode/ucasemap.h>

#include "platform/Utf8.hpp"

namespace tv::text {

namespace {

std::string take(gchar* s) {
  if (!s) return {};
  std::string out(s);
  g_free(s);
  return out;
}

}  // namespace

std::string upperCased(std::string_view s) {
  // Not g_utf8_strup: it follows LC_CTYPE, and under a Turkish locale "sin" would become "SİN". The
  // root locale ("") is ICU's default Unicode mapping, whatever the user's locale.
  const std::string valid = utf8::makeValid(s);
  if (valid.empty()) return {};
  UErrorCode err = U_ZERO_ERROR;
  UCaseMap* map = ucasemap_open("", 0, &err);
  if (U_FAILURE(err)) return valid;
  std::string out(valid.size() + 16, '\0');
  auto upper = [&] {
    err = U_ZERO_ERROR;
    return ucasemap_utf8ToUpper(map, out.data(), static_cast<int32_t>(out.size()), valid.data(),
                                static_cast<int32_t>(valid.size()), &err);
  };
  int32_t n = upper();
  if (err == U_BUFFER_OVERFLOW_ERROR) {
    out.resize(static_cast<std::size_t>(n));
    n = upper();
  }
  ucasemap_close(map);
  if (U_FAILURE(err)) return valid;
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string folded(std::string_view s) {
  const std::string valid = utf8::makeValid(s);
  const std::string nfd = take(g_utf8_normalize(valid.c_str(), static_cast<gssize>(valid.size()), G_NORMALIZE_NFD));
  std::string bare;
  bare.reserve(nfd.size());
  for (const char* p = nfd.c_str(); *p; p = g_utf8_next_char(p)) {
    if (g_unichar_type(g_utf8_get_char(p)) == G_UNICODE_NON_SPACING_MARK) continue;
    const char* next = g_utf8_next_char(p);
    bare.append(p, static_cast<std::size_t>(next - p));
  }
  const std::string caseless = take(g_utf8_casefold(bare.c_str(), static_cast<gssize>(bare.size())));
  const std::string lower = take(g_utf8_strdown(caseless.c_str(), static_cast<gssize>(caseless.size())));
  return take(g_utf8_normalize(lower.c_str(), static_cast<gssize>(lower.size()), G_NORMALIZE_NFC));
}

}  // namespace tv::text
