// Exact host tests of the login code: the sign-in host is that very name, and the website is its
// domain or a host under it. A look-alike host that merely contains the name is neither.
#pragma once

#include <string>
#include <string_view>

namespace tv::hostTests {

bool isSignInHost(std::string_view host);
// The website domain or a host under it, other than the sign-in host (which may lie under it too).
bool isWebsiteHost(std::string_view host);
// The lower-case host and the path of an address; empty when it has none.
struct HostAndPath {
  std::string host;
  std::string path;
};
HostAndPath split(const std::string& uri);

}  // namespace tv::hostTests
