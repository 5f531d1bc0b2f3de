// The badge's two colours from the caller's colour: solid, or a light fill under coloured text.
#pragma once

#include "views/tl/model/Palette.hpp"

namespace tv::TL {

struct BadgeLook {
  Rgba fill;
  Rgba text;
  bool operator==(const BadgeLook&) const = default;
};

// Filled: the colour itself under `card` text. Light: the colour at 0.14 times its own opacity
// under text in the colour unchanged, so a translucent colour gives a fainter fill still.
constexpr BadgeLook badgeLook(Rgba color, bool filled, Rgba card) {
  if (filled) return {color, card};
  return {color.times(0.14), color};
}

}  // namespace tv::TL
