// Host tests against the settings in force.
#include "engine/HostTests.hpp"

#include "platform/HostRules.hpp"
#include "platform/HostSettings.hpp"

namespace tv::hostTests {

bool isSignInHost(std::string_view host) {
  return !host.empty() && host == HostSettings::current().signInHost();
}

bool isWebsiteHost(std::string_view host) {
  const std::string& domain = HostSettings::current().siteDomain;
  return !host.empty() && !isSignInHost(host) && hostRules::isWithinDomain(host, domain);
}

}  // namespace tv::hostTests
