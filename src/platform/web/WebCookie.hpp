// WebCookie: one cookie of the web view's store as a plain value, and its conversion to and from libsoup.
#pragma once

#include <optional>
#include <string>

#include "models/Date.hpp"

typedef struct _SoupCookie SoupCookie;

namespace tv::web {

enum class SameSite { none, lax, strict };

struct WebCookie {
  std::string name;
  std::string value;
  std::string domain;  // a domain cookie's domain starts with "."; a host-only cookie's does not
  std::string path = "/";
  std::optional<Date> expires;  // none for a session cookie
  bool secure = false;
  bool httpOnly = false;
  SameSite sameSite = SameSite::none;

  bool operator==(const WebCookie&) const = default;
};

// Whether the value can form a cookie at all: a domain, and a path that starts with "/".
bool formsCookie(const WebCookie& c);

// The value of a libsoup cookie.
WebCookie fromSoup(SoupCookie* c);
// A new libsoup cookie (free it with soup_cookie_free); null when the value cannot form one
// (no domain, or a path that does not start with "/").
SoupCookie* toSoup(const WebCookie& c);

}  // namespace tv::web
