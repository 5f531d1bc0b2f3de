// The width is the same for minimum and natural size; the height is the child's at that width.
#include "views/watchers/FixedWidth.hpp"

namespace tv::ui {

FixedWidth::FixedWidth(int width, Gtk::Widget& child) : width_(width), child_(child) { child_.set_parent(*this); }

FixedWidth::~FixedWidth() { child_.unparent(); }

Gtk::SizeRequestMode FixedWidth::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void FixedWidth::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural, int& minimumBaseline,
                               int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    minimum = natural = width_;
    return;
  }
  child_.measure(Gtk::Orientation::VERTICAL, width_, minimum, natural, minimumBaseline, naturalBaseline);
}

void FixedWidth::size_allocate_vfunc(int width, int height, int baseline) {
  child_.size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
}

}  // namespace tv::ui
