// FixedWidth: holds one child at exactly the given width, however long its texts are (the card's
// name and date blocks); a child that wants more is cut by its own ellipsis.
#pragma once

#include <gtkmm/widget.h>

namespace tv::ui {

class FixedWidth : public Gtk::Widget {
public:
  FixedWidth(int width, Gtk::Widget& child);
  ~FixedWidth() override;

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

private:
  int width_;
  Gtk::Widget& child_;
};

}  // namespace tv::ui
