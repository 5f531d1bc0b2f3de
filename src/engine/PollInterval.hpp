// The rotation cursor as read from its `kv` text, and the worker's clamp of the stored interval and
// its cap on the sleep between passes, kept in floating point so no stored value can overflow a timer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tv::interval {

// The whole text as a signed 64-bit integer: an optional "+" or "-" and digits only.
std::optional<std::int64_t> parseWhole(std::string_view text);

// Minutes between passes: the stored minutes (settings::storedPollIntervalMin()), else `fallback`; a
// value below 1 minute, or not a number, becomes 1.
double minutesBetweenPasses(std::optional<double> stored, double fallback);

// The longest sleep between passes: 18446744073709551615 nanoseconds. The one cap on a long sleep:
// the platform's sleep itself takes any length.
inline constexpr double kMaxSleepSeconds = 18446744073.709551615;
// `minutes` as seconds of sleep (a minute lasting `secondsPerMinute`), capped at kMaxSleepSeconds.
double sleepSeconds(double minutes, double secondsPerMinute = 60.0);

}  // namespace tv::interval
