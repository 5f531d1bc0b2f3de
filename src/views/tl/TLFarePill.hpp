// TLFarePill: the fare line of a trip card ("Business · 2 seter · 45 000 p") on a light green capsule.
#pragma once

#include <gtkmm/label.h>

namespace tv::ui {

class TLFarePill : public Gtk::Label {
public:
  explicit TLFarePill(const Glib::ustring& text);
};

}  // namespace tv::ui
