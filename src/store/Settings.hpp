// The `kv` settings: their keys and their values when a key is missing, read from the shared store,
// and their writers. No other file names a `kv` key.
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
// Markers of the one-time store clean-ups, read and written by the store itself while it opens.
inline constexpr std::string_view kRouteCityCleanupDone = "migr_route_city_cleanup";
inline constexpr std::string_view kDuplicatesCleanupDone = "migr_duplicate_matches";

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
// The whole text as a floating-point number in the C locale: a sign, a fraction, an exponent, "inf"
// and "nan" are allowed; a blank before or after it is not.
std::optional<double> parseMinutes(std::string_view text);
// Minutes between passes as stored, through parseMinutes(); none when missing or no number. The
// worker clamps it; the state shows it as it is.
std::optional<double> storedPollIntervalMin();
// storedPollIntervalMin(), else 10.
double pollIntervalMin();
// The last pass's summary as stored (a JSON text); none before the first pass.
std::optional<std::string> lastPoll();
// Whether it was written.
bool setLastPoll(std::string_view json);
// "lookup_cursor_" + the watcher id in decimal.
std::string lookupCursorKey(std::int64_t searchId);
// A watcher's rotation position as stored; none before its first rotation.
std::optional<std::string> lookupCursor(std::int64_t searchId);
void setLookupCursor(std::int64_t searchId, std::int64_t position);

// Writes a flag as "1" or "0".
void setFlag(std::string_view key, bool on);
// The minutes as a floating-point number prints itself, never through the locale: "5.0", "10.0",
// "7.5".
std::string pollIntervalText(double minutes);
// Writes "poll_interval_min" as pollIntervalText().
void setPollIntervalMin(double minutes);

}  // namespace tv::settings
