// The hosts the application talks to: the airline website, its sign-in pages, the shared-hits service
// and an optional HTTP proxy for the web view, with real defaults and environment overrides.
#pragma once

#include <string>
#include <string_view>

namespace tv {

// Read once at start from TARVOLIND_SITE_URL, TARVOLIND_SITE_DOMAIN, TARVOLIND_SIGNIN_URL,
// TARVOLIND_SIGNIN_DOMAIN, TARVOLIND_COMMUNITY_URL and TARVOLIND_WEB_PROXY; an unset, empty or
// unusable value keeps the default. URLs carry their scheme (https in use, http in tests) and an
// optional port, never a trailing "/"; domains are lower case without leading or trailing dots.
struct HostSettings {
  std::string siteURL;       // "https://www.flysas.com"
  std::string siteDomain;    // "flysas.com"
  std::string signInURL;     // "https://login.flysas.com"
  std::string signInDomain;  // "flysas.com"
  std::string communityURL;  // base address of the shared-hits service; empty by default (none)
  std::string webProxy;      // "http://127.0.0.1:PORT" in tests; empty: no proxy

  // Lower-case host names of the two URLs (no scheme, no port).
  std::string siteHost() const;
  std::string signInHost() const;

  // The settings in force, read from the environment on first use.
  static const HostSettings& current();
  // Tests: read the environment again after changing it.
  static void reloadForTests();

  static HostSettings defaults();
  static HostSettings fromEnvironment();
};

// The lower-case host of an http or https URL; empty when `url` is not such an address.
std::string hostOfURL(std::string_view url);

}  // namespace tv
