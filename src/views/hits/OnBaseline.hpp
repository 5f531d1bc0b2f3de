// OnBaseline: holds one child at its natural height, placed so that the child's own baseline (its
// padding included) stands on the row's. GTK 4.8 takes a padded label's top padding off the
// baseline it is given twice, which lifts a badge's text above its neighbours' baseline.
#pragma once

#include <gtkmm/widget.h>

namespace tv::ui {

class OnBaseline : public Gtk::Widget {
public:
  explicit OnBaseline(Gtk::Widget& child);
  ~OnBaseline() override;

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

private:
  Gtk::Widget& child_;
};

}  // namespace tv::ui
