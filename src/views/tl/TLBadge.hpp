// TLBadge: a small capsule label in any colour, solid or light; repainted on a light/dark switch.
#pragma once

#include <gtkmm/label.h>

#include "views/tl/model/BadgeLook.hpp"
#include "views/tl/model/Palette.hpp"

namespace tv::ui {

class TLBadge : public Gtk::Label {
public:
  TLBadge(const Glib::ustring& text, TL::Tint color, bool filled);
  void setColor(TL::Tint color, bool filled);
  // The two colours as drawn now.
  TL::BadgeLook look() const;

private:
  void repaint();
  TL::Tint color_;
  bool filled_;
};

}  // namespace tv::ui
