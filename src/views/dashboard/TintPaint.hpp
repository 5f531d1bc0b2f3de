// Colours of the palette put on one widget for the style in use: a text colour, or a fill in a
// rounded rectangle. A view calls these from its sync(), which it also runs on a light/dark switch.
#pragma once

#include <gtkmm/widget.h>

#include "views/tl/model/Palette.hpp"

namespace tv::ui {

// The widget's text (and symbolic icon) colour.
void paintColor(Gtk::Widget& w, TL::Tint tint);
// The widget's background in a rounded rectangle of `radius` (999 for a capsule or a circle).
void paintFill(Gtk::Widget& w, TL::Tint tint, double radius);

}  // namespace tv::ui
