// The holder measures as its child and shows while its child does, so a hidden child leaves no
// gap in the row; the child itself gets no baseline and draws its text where it measured it.
#include "views/hits/OnBaseline.hpp"

#include <algorithm>

namespace tv::ui {

OnBaseline::OnBaseline(Gtk::Widget& child) : child_(child) {
  set_valign(Gtk::Align::BASELINE);
  child_.set_parent(*this);
  set_visible(child_.get_visible());
  child_.property_visible().signal_changed().connect([this] { set_visible(child_.get_visible()); });
}

OnBaseline::~OnBaseline() { child_.unparent(); }

Gtk::SizeRequestMode OnBaseline::get_request_mode_vfunc() const { return child_.get_request_mode(); }

void OnBaseline::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                               int& minimumBaseline, int& naturalBaseline) const {
  child_.measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
}

void OnBaseline::size_allocate_vfunc(int width, int height, int baseline) {
  int minimum = 0, natural = 0, minimumBaseline = -1, naturalBaseline = -1;
  child_.measure(Gtk::Orientation::VERTICAL, width, minimum, natural, minimumBaseline, naturalBaseline);
  const int childHeight = std::min(natural, height);
  const int y = baseline >= 0 && naturalBaseline >= 0 ? baseline - naturalBaseline : (height - childHeight) / 2;
  child_.size_allocate(Gtk::Allocation(0, y, width, childHeight), -1);
}

}  // namespace tv::ui
