// WidthCap: holds one child at most `maximum` wide. Unlike a clamp, whose natural width is its
// maximum, it asks for the child's own natural width (capped), so a wrapping row that places items
// at their natural widths keeps no room the child would not use.
#pragma once

#include <gtkmm/widget.h>

namespace tv::ui {

class WidthCap : public Gtk::Widget {
public:
  explicit WidthCap(int maximum);
  ~WidthCap() override;
  // The child (not owned; it must outlive its place here or be replaced).
  void setChild(Gtk::Widget* child);
  int maximum() const { return maximum_; }

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

private:
  int maximum_;
};

}  // namespace tv::ui
