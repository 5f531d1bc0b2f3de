// The strict cursor text on top of NumText, which itself allows blanks around a number; the clamp and cap.
#include "engine/PollInterval.hpp"

#include <cctype>
#include <cmath>

#include "platform/NumText.hpp"

namespace tv::interval {

namespace {
// An empty text counts as blank, so `parseWhole` can safely call `front()` afterwards. The cast
// matters because `std::isspace` is undefined for a negative `char`.
bool blankAtEnds(std::string_view s) {
  return s.empty() || std::isspace(static_cast<unsigned char>(s.front())) ||
         std::isspace(static_cast<unsigned char>(s.back()));
}
}  // namespace

std::optional<std::int64_t> parseWhole(std::string_view text) {
  if (blankAtEnds(text)) return std::nullopt;
  std::string_view digits = text;
  if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Only a plus is dropped: "+7" goes on as "7", while "-7" keeps its sign. "+-7" never gets here,
  // as the digit loop refuses the second sign.
  if (text.front() == '+') text.remove_prefix(1);
  return num::parseInt(text);
}

double minutesBetweenPasses(std::optional<double> stored, double fallback) {
  double m = stored.value_or(fallback);
  // NaN needs its own test because `m < 1.0` is false for it.
  if (std::isnan(m) || m < 1.0) m = 1.0;
  return m;
}

double sleepSeconds(double minutes, double secondsPerMinute) {
  double s = minutes * secondsPerMinute;
  // An infinite interval times zero gives NaN, which would otherwise pass the comparison here and
  // come out as the cap.
  if (std::isnan(s) || s < 0.0) return 0.0;
  return s < kMaxSleepSeconds ? s : kMaxSleepSeconds;
}

}  // namespace tv::interval
