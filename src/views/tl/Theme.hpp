// The shared look on the display: the stylesheet with the palette of the current light or dark
// style, and our icons on the icon theme. Every view draws with it.
#pragma once

#include "views/tl/model/Palette.hpp"

namespace tv::ui::Theme {

// Idempotent; needs startToolkit() first. Follows every light/dark switch from then on.
void install();

// The palette in use now.
TL::Scheme scheme();

// A tint as the current style draws it (custom-drawn widgets read colours through this).
TL::Rgba resolve(TL::Tint tint);

// The resource path under which the icons lie (the icon theme searches it).
inline constexpr const char* iconPath = "/app/quorvane/tarvolind/ui/icons";

}  // namespace tv::ui::Theme
