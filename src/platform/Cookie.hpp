// Cookie: one browser cookie as a plain value, apart from any cookie store, so its rules need no web view.
#pragma once

#include <optional>
#include <string>

namespace tv {

enum class SameSite { none, lax, strict };

struct Cookie {
  std::string name;
  std::string value;
  std::string domain;  // a domain cookie's domain starts with "."; a host-only cookie's does not
  std::string path = "/";
  std::optional<double> expires;  // seconds since 1970-01-01 UTC; none for a session cookie
  bool secure = false;
  bool httpOnly = false;
  SameSite sameSite = SameSite::none;

  bool operator==(const Cookie&) const = default;
};

// Whether the value can form a cookie at all: a domain, and a path that starts with "/".
bool formsCookie(const Cookie& c);

}  // namespace tv
