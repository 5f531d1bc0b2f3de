// The one set of host rules behind the password fill, the cookie vault and the booking links: reading
// the host of an address, "the domain itself or a host under it", and ASCII lower case for names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv::hostRules {

// ASCII letters in lower case, every other byte kept: host names and schemes compare case-blind in
// ASCII alone, whatever the user's language (a Turkish locale must not turn "I" into "ı").
std::string lowerAscii(std::string_view s);

// The parts of an address that host checks read; scheme and host in lower case.
struct UriParts {
  std::string scheme;
  std::string host;  // empty when the address has none
  std::string path;
  bool hasUserInfo = false;
};
// None when `uri` is not an absolute address.
std::optional<UriParts> parseUri(std::string_view uri);
// The lower-case host of an address; empty when it has none.
std::string hostOf(std::string_view uri);

// `host` lies under `domain`: it ends in "." + domain after a label of its own. A look-alike that
// merely ends in the name ("evilflysas.com") does not. Both in lower case; never for an empty domain.
bool isUnderDomain(std::string_view host, std::string_view domain);
// `host` is `domain` itself or lies under it.
bool isWithinDomain(std::string_view host, std::string_view domain);

}  // namespace tv::hostRules
