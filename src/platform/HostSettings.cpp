// Defaults and environment overrides of the hosts, checked with the host rules.
#include "platform/HostSettings.hpp"

#include <cstdlib>
#include <optional>

#include "platform/HostRules.hpp"

namespace tv {

namespace {

std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

// An http(s) address with a host and nothing after the path's slashes; stored without the trailing "/".
std::optional<std::string> usableURL(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (hostOfURL(url).empty()) return std::nullopt;
  return url;
}

std::optional<std::string> usableDomain(std::string_view text) {
  std::string d = hostRules::lowerAscii(text);
  std::size_t a = d.find_first_not_of('.');
  if (a == std::string::npos) return std::nullopt;
  std::size_t b = d.find_last_not_of('.');
  d = d.substr(a, b - a + 1);
  for (char c : d)
    if (c == '/' || c == ':' || c == ' ' || static_cast<unsigned char>(c) < 0x21) return std::nullopt;
  return d;
}

HostSettings& shared() {
  static HostSettings settings = HostSettings::fromEnvironment();
  return settings;
}

}  // namespace

std::string hostOfURL(std::string_view url) {
  auto parts = hostRules::parseUri(url);
  if (!parts || (parts->scheme != "https" && parts->scheme != "http")) return {};
  return parts->host;
}

std::string HostSettings::siteHost() const { return hostOfURL(siteURL); }
std::string HostSettings::signInHost() const { return hostOfURL(signInURL); }

HostSettings HostSettings::defaults() {
  HostSettings s;
  s.siteURL = "https://www.flysas.com";
  s.siteDomain = "flysas.com";
  s.signInURL = "https://login.flysas.com";
  s.signInDomain = "flysas.com";
  // No built-in shared-hits service: this project runs none, and sharing (on by default) must not
  // talk to whoever holds some name. An address comes from TARVOLIND_COMMUNITY_URL or the store.
  s.communityURL = "";
  return s;
}

HostSettings HostSettings::fromEnvironment() {
  HostSettings s = defaults();
  auto url = [](const char* name, std::string& field) {
    if (auto v = env(name))
      if (auto ok = usableURL(*v)) field = *ok;
  };
  auto domain = [](const char* name, std::string& field) {
    if (auto v = env(name))
      if (auto ok = usableDomain(*v)) field = *ok;
  };
  url("TARVOLIND_SITE_URL", s.siteURL);
  domain("TARVOLIND_SITE_DOMAIN", s.siteDomain);
  url("TARVOLIND_SIGNIN_URL", s.signInURL);
  domain("TARVOLIND_SIGNIN_DOMAIN", s.signInDomain);
  url("TARVOLIND_COMMUNITY_URL", s.communityURL);
  url("TARVOLIND_WEB_PROXY", s.webProxy);
  return s;
}

const HostSettings& HostSettings::current() { return shared(); }

void HostSettings::reloadForTests() { shared() = fromEnvironment(); }

}  // namespace tv
