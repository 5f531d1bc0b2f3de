// The cap over the toolkit: widths are the child's, never above the maximum; given more than the
// maximum, the child stands centred, as in a clamp.
#include "platform/ui/WidthCap.hpp"

#include <algorithm>

namespace tv::ui {

namespace {

// What the child gets of `width`: the cap, or less, but never below its minimum.
int childWidthOf(const Gtk::Widget& child, int width, int maximum) {
  int mn = 0, nt = 0, b1 = 0, b2 = 0;
  child.measure(Gtk::Orientation::HORIZONTAL, -1, mn, nt, b1, b2);
  return std::max(mn, std::min(width, maximum));
}

}  // namespace

WidthCap::WidthCap(int maximum) : Glib::ObjectBase("TLWidthCap"), maximum_(maximum) {}

WidthCap::~WidthCap() {
  if (Gtk::Widget* c = get_first_child()) c->unparent();
}

void WidthCap::setChild(Gtk::Widget* child) {
  if (Gtk::Widget* old = get_first_child()) old->unparent();
  if (child) child->set_parent(*this);
  queue_resize();
}

Gtk::SizeRequestMode WidthCap::get_request_mode_vfunc() const {
  const Gtk::Widget* c = get_first_child();
  return c ? c->get_request_mode() : Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void WidthCap::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                             int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
  const Gtk::Widget* c = get_first_child();
  if (!c || !c->should_layout()) return;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    c->measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
    // Never below the child's minimum, even where that passes the cap.
    natural = std::max(minimum, std::min(natural, maximum_));
    return;
  }
  c->measure(orientation, forSize < 0 ? -1 : childWidthOf(*c, forSize, maximum_), minimum, natural, minimumBaseline,
             naturalBaseline);
}

void WidthCap::size_allocate_vfunc(int width, int height, int baseline) {
  Gtk::Widget* c = get_first_child();
  if (!c || !c->should_layout()) return;
  const int w = childWidthOf(*c, width, maximum_);
  c->size_allocate(Gtk::Allocation((width - w) / 2, 0, w, height), baseline);
}

}  // namespace tv::ui
