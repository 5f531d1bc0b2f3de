// What the one-line login status shows for each login state: a coloured dot or a small spinner, the
// text and its colour. The dashboard and the settings page show it.
#pragma once

#include <string>

#include "engine/LoginStatus.hpp"
#include "views/tl/model/Palette.hpp"

namespace tv::LoginPill {

enum class Mark { dot, spinner };

struct Content {
  Mark mark = Mark::dot;
  TL::Tint dotTint = TL::tertiary;  // the dot's colour; unused for the spinner
  std::string text;
  TL::Tint textTint = TL::secondary;

  bool operator==(const Content&) const = default;
};

// The dot is 7 × 7 points.
inline constexpr int kDotSize = 7;

// Logged in shows the confirmation's time of day in the user's short form.
Content content(const SASLoginStatus& status);

}  // namespace tv::LoginPill
