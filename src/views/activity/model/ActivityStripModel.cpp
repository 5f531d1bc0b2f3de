// The activity strip's texts and progress.
#include "views/activity/model/ActivityStripModel.hpp"

#include <algorithm>

#include "platform/NumText.hpp"

namespace tv::ActivityStrip {

std::string statusLine(std::string_view statusText) {
  return statusText.empty() ? std::string("Sjekker…") : std::string(statusText);
}

std::optional<std::string> countText(const Progress& p) {
  // The rotation is only a suffix of the count, so with no lookup planned nothing is returned,
  // even when rotationTotal is set.
  if (p.lookupTotal < 1) return std::nullopt;
  std::string text = num::toText(p.lookupDone) + " av " + num::toText(p.lookupTotal) + " oppslag";
  if (p.rotationTotal >= 1) text += " · roterer over " + num::toText(p.rotationTotal);
  return text;
}

double fraction(const Progress& p) {
  const double value = static_cast<double>(std::min(p.lookupDone, p.lookupTotal));
  // The divisor is at least 1: 5 begun of 0 planned gives min(5, 0) / 1 = 0 instead of a division
  // by zero, while 70 of 60 gives 60 / 60 = 1.
  const double total = static_cast<double>(std::max<std::int64_t>(p.lookupTotal, 1));
  return std::clamp(value / total, 0.0, 1.0);
}

Content content(const Progress& p) { return {statusLine(p.statusText), countText(p), fraction(p)}; }

}  // namespace tv::ActivityStrip
