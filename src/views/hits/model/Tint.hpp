// The palette colours, opacities and badges that the models of the hits page hand to their widgets,
// by name only: the widgets map a name to the palette's CSS class, light or dark.
#pragma once

#include <string>

namespace tv {

// The named colours the rules choose between. `primary`, `secondary` and `tertiary` are the
// toolkit's foreground levels; `clear` draws nothing.
enum class PaletteColor { primary, secondary, tertiary, accent, success, warn, danger, clear };

// A palette colour at an opacity (1 unless a rule says otherwise).
struct Tint {
  PaletteColor color = PaletteColor::primary;
  double opacity = 1.0;

  bool operator==(const Tint&) const = default;
};

// A small capsule label: filled in its colour with card-coloured text, or a faint capsule with
// text in its colour.
struct Badge {
  std::string text;
  PaletteColor color = PaletteColor::secondary;
  bool filled = false;

  bool operator==(const Badge&) const = default;
};

}  // namespace tv
