// The booking-link opener of the trip card's and the menu-bar panel's booking buttons.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tv {

// Opens `url` in the user's default browser, but only a link on the airline's own website (its
// scheme, its host or a host under its domain): shared hits come from an anonymous service, and a
// stored link may be old, so a link that fails the check opens nothing and leaves one log line.
void openBookingURL(std::string_view url);

// Test hook: who is handed a link that passed the check; by default the desktop's handler for the
// address, launched asynchronously. An empty function restores the default.
using BookingLauncher = std::function<void(const std::string& url)>;
void setBookingLauncher(BookingLauncher launcher);

}  // namespace tv
