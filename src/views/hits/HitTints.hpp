// The hits models' colour names as the shared look draws them: as a palette tint for badges and
// custom drawing, and as a CSS colour that follows the light or dark palette by itself.
#pragma once

#include <string>

#include "views/hits/model/Tint.hpp"
#include "views/tl/model/Palette.hpp"

namespace tv::ui {

TL::Tint toTL(PaletteColor color);
TL::Tint toTL(Tint tint);

// "alpha(@tl_success, 0.45)": refers to the palette's CSS colour, so a light/dark switch repaints
// it without the widget's help; "transparent" for the clear colour.
std::string cssColorOf(Tint tint);

}  // namespace tv::ui
