// Each call replaces the widget's own rules, so a repaint never piles rules up.
#include "views/dashboard/TintPaint.hpp"

#include "platform/NumText.hpp"
#include "views/tl/Look.hpp"
#include "views/tl/Theme.hpp"

namespace tv::ui {

void paintColor(Gtk::Widget& w, TL::Tint tint) { setWidgetCss(w, "color: " + TL::cssColor(Theme::resolve(tint)) + ";"); }

void paintFill(Gtk::Widget& w, TL::Tint tint, double radius) {
  setWidgetCss(w, "background-color: " + TL::cssColor(Theme::resolve(tint)) + "; border-radius: " +
                      num::toText(radius) + "px;");
}

}  // namespace tv::ui
