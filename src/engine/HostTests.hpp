// The website's own host tests of the login code: the sign-in host is that very name, and the website
// is its domain or a host under it (the general rule is in platform/HostRules).
#pragma once

#include <string_view>

namespace tv::hostTests {

bool isSignInHost(std::string_view host);
// The website domain or a host under it, other than the sign-in host (which may lie under it too).
bool isWebsiteHost(std::string_view host);

}  // namespace tv::hostTests
