// A stepper's inclusive range and its label: the more-options popover's seats (1…9) and stops (0…3).
#pragma once

#include <string>
#include <string_view>

namespace tv {

struct StepperBounds {
  int lowest;
  int highest;
  int step = 1;

  int clamp(int v) const { return v < lowest ? lowest : (v > highest ? highest : v); }
  bool canDecrease(int v) const { return v > lowest; }
  bool canIncrease(int v) const { return v < highest; }
  // One press: the value moved by one step in `direction` (+1 or -1), never beyond the range. A value
  // that came in from outside the range first lands on its nearest end.
  int stepped(int v, int direction) const;
};

inline constexpr StepperBounds minSeatsBounds{1, 9};
inline constexpr StepperBounds maxStopsBounds{0, 3};

// "Min. seter: " + "3": the caption followed by the value in plain digits.
std::string stepperText(std::string_view caption, int value);

}  // namespace tv
