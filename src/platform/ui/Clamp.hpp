// Clamp: libadwaita's clamp as a gtkmm widget. It gives its child at most `maximumSize` of width
// and centres it; narrower, the child gets the whole width (tightening starts only at the maximum).
#pragma once

#include <gtkmm/widget.h>

namespace tv::ui {

class Clamp : public Gtk::Widget {
public:
  explicit Clamp(int maximumSize);
  ~Clamp() override;
  void setChild(Gtk::Widget* child);
  int maximumSize() const;
};

}  // namespace tv::ui
