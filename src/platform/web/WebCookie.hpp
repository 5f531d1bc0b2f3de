// The conversion of a cookie value to and from libsoup's cookie, the form the web view's store takes.
#pragma once

#include "platform/Cookie.hpp"

typedef struct _SoupCookie SoupCookie;

namespace tv::web {

// The value of a libsoup cookie.
Cookie fromSoup(SoupCookie* c);
// A new libsoup cookie (free it with soup_cookie_free); null when the value cannot form one
// (no domain, or a path that does not start with "/").
SoupCookie* toSoup(const Cookie& c);

}  // namespace tv::web
