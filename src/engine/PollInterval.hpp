// The polling interval and the rotation cursor as read from their `kv` texts, and the sleep between
// passes, kept in floating point until it is clamped so no stored value can overflow a timer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tv::interval {

// The whole text as a floating-point number in the C locale: a sign, a fraction, an exponent, "inf"
// and "nan" are allowed; a blank before or after it is not.
std::optional<double> parseNumber(std::string_view text);
// The whole text as a signed 64-bit integer: an optional "+" or "-" and digits only.
std::optional<std::int64_t> parseWhole(std::string_view text);

// Minutes between passes: the stored text when it reads as a number, else `fallback`; a value
// below 1 minute, or not a number, becomes 1.
double minutesBetweenPasses(std::optional<std::string_view> stored, double fallback);

// The longest sleep between passes: 18446744073709551615 nanoseconds.
inline constexpr double kMaxSleepSeconds = 18446744073.709551615;
// `minutes` as seconds of sleep (a minute lasting `secondsPerMinute`), capped at kMaxSleepSeconds.
double sleepSeconds(double minutes, double secondsPerMinute = 60.0);

}  // namespace tv::interval
