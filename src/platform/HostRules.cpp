// Host rules over GLib's URI parser.
#include "platform/HostRules.hpp"

#include <glib.h>

namespace tv::hostRules {

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<UriParts> parseUri(std::string_view uri) {
  // GLib needs NUL-terminated text, which a string_view does not promise, hence the copy.
  std::string text(uri);
  GUri* u = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!u) return std::nullopt;
  UriParts parts;
  // The getters return pointers into u, so each text is copied before the unref below; an absent
  // host leaves its field empty.
  if (const char* s = g_uri_get_scheme(u)) parts.scheme = lowerAscii(s);
  if (const char* h = g_uri_get_host(u)) parts.host = lowerAscii(h);
  if (const char* p = g_uri_get_path(u)) parts.path = p;
  parts.hasUserInfo = g_uri_get_userinfo(u) != nullptr;
  g_uri_unref(u);
  return parts;
}

std::string hostOf(std::string_view uri) {
  auto parts = parseUri(uri);
  return parts ? parts->host : std::string();
}

bool isUnderDomain(std::string_view host, std::string_view domain) {
  // The size test demands a character before the dot and keeps the index from wrapping: "a.b.no"
  // under "b.no" has 6 > 5 and a dot at index 1, while ".b.no" fails with 5.
  return !domain.empty() && host.size() > domain.size() + 1 && host.ends_with(domain) &&
         host[host.size() - domain.size() - 1] == '.';
}

bool isWithinDomain(std::string_view host, std::string_view domain) {
  return !domain.empty() && (host == domain || isUnderDomain(host, domain));
}

}  // namespace tv::hostRules
