// The check a booking link from the shared-hits service passes before the user's browser may open it.
#include "support/BookingLink.hpp"

#include <glib.h>

#include "platform/HostRules.hpp"
#include "platform/HostSettings.hpp"

namespace tv {
namespace {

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

}  // namespace

std::string safeBookingURL(std::string_view link, std::string_view siteURL, std::string_view siteDomain) {
  if (link.empty() || hasAmbiguousCharacters(link)) return {};
  auto uri = hostRules::parseUri(link);
  auto site = hostRules::parseUri(siteURL);
  if (!uri || !site || uri->scheme.empty() || uri->scheme != site->scheme || uri->hasUserInfo) return {};
  if (!isPlainHostName(uri->host) || site->host.empty()) return {};
  bool ours = uri->host == site->host || hostRules::isUnderDomain(uri->host, hostRules::lowerAscii(siteDomain));
  return ours ? std::string(link) : std::string();
}

std::string safeBookingURL(std::string_view link) {
  const auto& hosts = HostSettings::current();
  return safeBookingURL(link, hosts.siteURL, hosts.siteDomain);
}

}  // namespace tv
