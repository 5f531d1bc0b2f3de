// Stepping within bounds without overflow, and the label text without the locale.
#include "views/search/model/StepperBounds.hpp"

#include <cstdint>

#include "platform/NumText.hpp"

namespace tv {

int StepperBounds::stepped(int v, int direction) const {
  if (v < lowest || v > highest) return clamp(v);
  std::int64_t next = static_cast<std::int64_t>(v) + static_cast<std::int64_t>(direction < 0 ? -step : step);
  if (next < lowest) return lowest;
  if (next > highest) return highest;
  return static_cast<int>(next);
}

std::string stepperText(std::string_view caption, int value) {
  return std::string(caption) + num::toText(static_cast<std::int64_t>(value));
}

}  // namespace tv
