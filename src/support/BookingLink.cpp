// The check a booking link from the shared-hits service passes before the user's browser may open it.
#include "support/BookingLink.hpp"

#include <glib.h>

#include "platform/HostSettings.hpp"

namespace tv {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = g_ascii_tolower(c);
  return out;
}

// Browsers strip or reinterpret blanks, controls and backslashes that the URI parser keeps, so a
// link holding any of them could open a different address than the one checked here.
bool hasAmbiguousCharacters(std::string_view link) {
  for (unsigned char c : link) {
    if (c <= 0x20 || c == 0x7f || c == '\\') return true;
  }
  return false;
}

// A plain DNS name: letters, digits, dots and hyphens only.
bool isPlainHostName(std::string_view host) {
  if (host.empty()) return false;
  for (char c : host) {
    if (!g_ascii_isalnum(c) && c != '.' && c != '-') return false;
  }
  return true;
}

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::string safeBookingURL(std::string_view link, std::string_view siteURL, std::string_view siteDomain) {
  if (link.empty() || hasAmbiguousCharacters(link)) return {};
  std::string text(link), site(siteURL);
  GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  GUri* siteUri = g_uri_parse(site.c_str(), G_URI_FLAGS_NONE, nullptr);
  bool ok = false;
  if (uri && siteUri) {
    const char* scheme = g_uri_get_scheme(uri);
    const char* siteScheme = g_uri_get_scheme(siteUri);
    const char* host = g_uri_get_host(uri);
    const char* siteHost = g_uri_get_host(siteUri);
    std::string h = host ? lower(host) : std::string();
    std::string domain = lower(siteDomain);
    ok = scheme && siteScheme && g_ascii_strcasecmp(scheme, siteScheme) == 0 && !g_uri_get_userinfo(uri) &&
         isPlainHostName(h) && siteHost &&
         (h == lower(siteHost) || (!domain.empty() && endsWith(h, "." + domain)));
  }
  if (uri) g_uri_unref(uri);
  if (siteUri) g_uri_unref(siteUri);
  return ok ? text : std::string();
}

std::string safeBookingURL(std::string_view link) {
  const auto& hosts = HostSettings::current();
  return safeBookingURL(link, hosts.siteURL, hosts.siteDomain);
}

}  // namespace tv
