// The check a booking link from the shared-hits service passes before the user's browser may open it.
#pragma once

#include <string>
#include <string_view>

namespace tv {

// `link` when it is an absolute address with the website address's scheme, no user info, and a
// host that is the website host or lies under the website domain; otherwise the empty text. So a
// link from an anonymous peer can only ever open the airline's own site.
std::string safeBookingURL(std::string_view link, std::string_view siteURL, std::string_view siteDomain);

// The same against the configured website (HostSettings).
std::string safeBookingURL(std::string_view link);

}  // namespace tv
