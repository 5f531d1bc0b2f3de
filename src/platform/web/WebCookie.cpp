// Conversion between the cookie value and libsoup's cookie; expiry times go through GDateTime in UTC.
#include "platform/web/WebCookie.hpp"

#include <cmath>

#include <libsoup/soup.h>

namespace tv::web {

namespace {

// The `none` case leaves the switch and shares the final return with values outside the
// enumeration.
SoupSameSitePolicy toPolicy(SameSite s) {
  switch (s) {
    case SameSite::lax: return SOUP_SAME_SITE_POLICY_LAX;
    case SameSite::strict: return SOUP_SAME_SITE_POLICY_STRICT;
    case SameSite::none: break;
  }
  return SOUP_SAME_SITE_POLICY_NONE;
}

SameSite fromPolicy(SoupSameSitePolicy p) {
  switch (p) {
    case SOUP_SAME_SITE_POLICY_LAX: return SameSite::lax;
    case SOUP_SAME_SITE_POLICY_STRICT: return SameSite::strict;
    default: return SameSite::none;
  }
}

// Building a std::string from a null pointer is undefined, so a missing field becomes empty text.
std::string text(const char* s) { return s ? s : ""; }

}  // namespace

Cookie fromSoup(SoupCookie* c) {
  Cookie w;
  w.name = text(soup_cookie_get_name(c));
  w.value = text(soup_cookie_get_value(c));
  w.domain = text(soup_cookie_get_domain(c));
  w.path = text(soup_cookie_get_path(c));
  if (GDateTime* e = soup_cookie_get_expires(c)) {
    w.expires = static_cast<double>(g_date_time_to_unix(e)) + g_date_time_get_microsecond(e) / 1e6;
  }
  w.secure = soup_cookie_get_secure(c);
  w.httpOnly = soup_cookie_get_http_only(c);
  w.sameSite = fromPolicy(soup_cookie_get_same_site_policy(c));
  return w;
}

SoupCookie* toSoup(const Cookie& w) {
  if (!formsCookie(w)) return nullptr;
  SoupCookie* c = soup_cookie_new(w.name.c_str(), w.value.c_str(), w.domain.c_str(), w.path.c_str(), -1);
  if (!c) return nullptr;
  if (w.expires && std::isfinite(*w.expires)) {
    double whole = std::floor(*w.expires);
    GDateTime* base = g_date_time_new_from_unix_utc(static_cast<gint64>(whole));
    if (base) {
      GDateTime* e = g_date_time_add(base, static_cast<GTimeSpan>(std::llround((*w.expires - whole) * 1e6)));
      g_date_time_unref(base);
      if (e) {
        soup_cookie_set_expires(c, e);
        g_date_time_unref(e);
      }
    }
  }
  soup_cookie_set_secure(c, w.secure);
  soup_cookie_set_http_only(c, w.httpOnly);
  soup_cookie_set_same_site_policy(c, toPolicy(w.sameSite));
  return c;
}

}  // namespace tv::web
