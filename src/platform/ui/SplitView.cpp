// Before each layout the position is set to the wanted width as far as the width allows; a change
// of position outside layout is the user's drag and becomes the wanted width.
#include "platform/ui/SplitView.hpp"

#include <algorithm>

namespace tv::ui {

SplitView::SplitView(int startWidth)
    : Glib::ObjectBase("TLSplitView"), Gtk::Paned(Gtk::Orientation::HORIZONTAL), wanted_(startWidth) {
  set_resize_start_child(false);
  set_shrink_start_child(false);
  set_shrink_end_child(false);
  set_position(startWidth);
  property_position().signal_changed().connect(sigc::mem_fun(*this, &SplitView::positionChanged));
}

int SplitView::minimumOf(Gtk::Widget* child, int height) const {
  if (!child || !child->should_layout()) return 0;
  int mn = 0, nt = 0, b1 = 0, b2 = 0;
  child->measure(Gtk::Orientation::HORIZONTAL, height, mn, nt, b1, b2);
  return mn;
}

void SplitView::size_allocate_vfunc(int width, int height, int baseline) {
  allocating_ = true;
  const int start = minimumOf(get_start_child(), height), end = minimumOf(get_end_child(), height);
  int own = 0, nt = 0, b1 = 0, b2 = 0;
  measure(Gtk::Orientation::HORIZONTAL, height, own, nt, b1, b2);
  const int handle = std::max(0, own - start - end);
  const int fits = std::clamp(wanted_, start, std::max(start, width - handle - end));
  if (get_position() != fits) set_position(fits);
  Gtk::Paned::size_allocate_vfunc(width, height, baseline);
  allocating_ = false;
}

void SplitView::positionChanged() {
  if (!allocating_) wanted_ = get_position();
}

}  // namespace tv::ui
