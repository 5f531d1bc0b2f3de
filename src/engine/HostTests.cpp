// Host tests against the settings in force.
#include "engine/HostTests.hpp"

#include <glib.h>

#include "platform/HostSettings.hpp"

namespace tv::hostTests {

bool isSignInHost(std::string_view host) {
  return !host.empty() && host == HostSettings::current().signInHost();
}

bool isWebsiteHost(std::string_view host) {
  const std::string& domain = HostSettings::current().siteDomain;
  if (host.empty() || domain.empty() || isSignInHost(host)) return false;
  if (host == domain) return true;
  return host.size() > domain.size() + 1 && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

HostAndPath split(const std::string& uri) {
  HostAndPath out;
  GUri* u = g_uri_parse(uri.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!u) return out;
  if (const char* h = g_uri_get_host(u)) {
    char* lower = g_ascii_strdown(h, -1);
    out.host = lower;
    g_free(lower);
  }
  out.path = g_uri_get_path(u);
  g_uri_unref(u);
  return out;
}

}  // namespace tv::hostTests
