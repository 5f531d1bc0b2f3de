// What the activity strip shows of a running polling pass: the status line, the lookup count with
// the rotation, and the progress bar's fill, from the worker's published values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv::ActivityStrip {

// The worker's published progress, as the strip reads it.
struct Progress {
  std::string statusText;
  std::int64_t lookupDone = 0;
  std::int64_t lookupTotal = 0;
  std::int64_t rotationTotal = 0;
};

// The dot fades between full opacity and this one while the pass runs; with reduce motion on it
// stays at this one.
inline constexpr double kPulseOpacity = 0.35;

// The worker's status text, or "Sjekker…" while it is empty.
std::string statusLine(std::string_view statusText);
// "5 av 60 oppslag", with " · roterer over 250" when the legs rotate; none before any lookup is
// planned. Plain digits.
std::optional<std::string> countText(const Progress& p);
// The bar's fill from 0 to 1: the lookups begun out of those planned, full when more were begun,
// empty when none are planned.
double fraction(const Progress& p);

struct Content {
  std::string status;
  std::optional<std::string> count;
  double fraction = 0;

  bool operator==(const Content&) const = default;
};
Content content(const Progress& p);

}  // namespace tv::ActivityStrip
