// The one check of a cookie value that every store makes before it sets the cookie.
#include "platform/Cookie.hpp"

namespace tv {

bool formsCookie(const Cookie& c) { return !c.domain.empty() && !c.path.empty() && c.path[0] == '/'; }

}  // namespace tv
