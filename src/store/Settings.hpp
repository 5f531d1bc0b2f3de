// The `kv` settings: their keys and their values when a key is missing, read from the shared store,
// and the writers of the settings page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv::settings {

inline constexpr std::string_view kOnboarded = "onboarded";
inline constexpr std::string_view kNativeNotify = "native_notify";
inline constexpr std::string_view kNotifySoldout = "notify_soldout";
inline constexpr std::string_view kShareHits = "share_hits";
inline constexpr std::string_view kCommunityURL = "community_url";
inline constexpr std::string_view kPollIntervalMin = "poll_interval_min";
inline constexpr std::string_view kAutoLogin = "auto_login";
inline constexpr std::string_view kLastPoll = "last_poll";
inline constexpr std::string_view kLookupCursorPrefix = "lookup_cursor_";

inline constexpr double kDefaultPollIntervalMin = 10;

// A flag is on exactly when its value, or `whenMissing` when the key is missing, is "1".
bool flag(std::string_view key, bool whenMissing);

bool onboarded();      // missing: not finished
bool nativeNotify();   // missing: on
bool notifySoldout();  // missing: on
bool shareHits();      // missing: on
bool autoLogin();      // missing: off
// The stored base address of the shared-hits service; none means the service's built-in address.
std::optional<std::string> communityURL();
// Minutes between passes; 10 when missing or when the whole text is no number (blanks included).
double pollIntervalMin();
// The last pass's summary as stored (a JSON text); none before the first pass.
std::optional<std::string> lastPoll();
// "lookup_cursor_" + the watcher id in decimal.
std::string lookupCursorKey(std::int64_t searchId);

// Writes a flag as "1" or "0".
void setFlag(std::string_view key, bool on);
// The minutes as a floating-point number prints itself, never through the locale: "5.0", "10.0",
// "7.5".
std::string pollIntervalText(double minutes);
// Writes "poll_interval_min" as pollIntervalText().
void setPollIntervalMin(double minutes);

}  // namespace tv::settings
