// The even row over the toolkit: the share rule works on the children's minimum widths, and a
// child's height is measured at the width it gets.
#include "platform/ui/EvenRow.hpp"

#include <algorithm>
#include <numeric>

namespace tv::ui {

// Places its children side by side at equal widths, letting a child exceed the even share only
// when its minimum demands it. Measuring a height and allocating both run the children's minimum
// widths through shares(), so the height reported for a width rests on the same split that
// allocation then hands out. The children live in the widget tree and are walked afresh on each
// pass.
EvenRow::EvenRow(int spacing) : Glib::ObjectBase("TLEvenRow"), spacing_(spacing) {}

// GTK expects a widget's children to be unparented before it goes; each unparent() changes the
// first child, so the loop ends when none is left.
EvenRow::~EvenRow() {
  while (Gtk::Widget* c = get_first_child()) c->unparent();
}

void EvenRow::append(Gtk::Widget& child) {
  child.insert_at_end(*this);
  queue_resize();
}

std::vector<int> EvenRow::shares(const std::vector<int>& minimums, int width, int spacing) {
  const std::size_t n = minimums.size();
  std::vector<int> out(n, 0);
  if (n == 0) return out;
  int free = std::max(0, width - spacing * static_cast<int>(n - 1));
  // Children whose minimum passes the even share of what is left keep their minimum; repeat until
  // the rest can all take the even share.
  std::vector<bool> fixed(n, false);
  std::size_t open = n;
  for (bool changed = true; changed && open > 0;) {
    changed = false;
    // Minimums 50, 10, 10 in width 101 with spacing 5 leave 91: the share is 30, so 50 is fixed.
    // The next pass shares 41 between two, 20 each, and the odd pixel gives 50, 21, 20.
    const int share = free / static_cast<int>(open);
    for (std::size_t i = 0; i < n; ++i) {
      if (fixed[i] || minimums[i] <= share) continue;
      fixed[i] = true;
      out[i] = minimums[i];
      // Goes below zero when the minimums do not fit; the clamps after the loop then leave nothing
      // to share, and the row overflows.
      free -= minimums[i];
      --open;
      changed = true;
    }
  }
  // The even share, its remainder spread one pixel at a time from the start.
  const int share = open ? std::max(0, free) / static_cast<int>(open) : 0;
  int extra = open ? std::max(0, free) - share * static_cast<int>(open) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (fixed[i]) continue;
    out[i] = share + (extra > 0 ? 1 : 0);
    if (extra > 0) --extra;
  }
  return out;
}

std::vector<Gtk::Widget*> EvenRow::children() const {
  std::vector<Gtk::Widget*> out;
  // Children left out of layout, such as hidden ones, take neither a share nor spacing.
  for (auto* c = const_cast<EvenRow*>(this)->get_first_child(); c; c = c->get_next_sibling())
    if (c->should_layout()) out.push_back(c);
  return out;
}

std::vector<int> EvenRow::minimumWidths(const std::vector<Gtk::Widget*>& children) const {
  std::vector<int> out;
  out.reserve(children.size());
  for (Gtk::Widget* c : children) {
    int mn = 0, nt = 0, b1 = 0, b2 = 0;
    c->measure(Gtk::Orientation::HORIZONTAL, -1, mn, nt, b1, b2);
    out.push_back(mn);
  }
  return out;
}

Gtk::SizeRequestMode EvenRow::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void EvenRow::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                            int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
  const auto kids = children();
  if (kids.empty()) return;
  const int gaps = spacing_ * static_cast<int>(kids.size() - 1);
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    int widest = 0;
    for (Gtk::Widget* c : kids) {
      int mn = 0, nt = 0, b1 = 0, b2 = 0;
      c->measure(Gtk::Orientation::HORIZONTAL, -1, mn, nt, b1, b2);
      minimum += mn;
      widest = std::max(widest, nt);
    }
    minimum += gaps;
    // Room for an even share as wide as the widest natural width: naturals 30 and 50 with spacing
    // 5 ask for 105.
    natural = std::max(minimum, widest * static_cast<int>(kids.size()) + gaps);
    return;
  }
  std::vector<int> widths;
  // A negative size means no width is given, so the children are measured unconstrained.
  if (forSize >= 0) widths = shares(minimumWidths(kids), forSize, spacing_);
  for (std::size_t i = 0; i < kids.size(); ++i) {
    int mn = 0, nt = 0, b1 = 0, b2 = 0;
    kids[i]->measure(Gtk::Orientation::VERTICAL, widths.empty() ? -1 : widths[i], mn, nt, b1, b2);
    minimum = std::max(minimum, mn);
    natural = std::max(natural, nt);
  }
}

void EvenRow::size_allocate_vfunc(int width, int height, int) {
  const auto kids = children();
  const auto widths = shares(minimumWidths(kids), width, spacing_);
  const bool rtl = get_direction() == Gtk::TextDirection::RTL;
  int x = 0;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    // Right to left, x counts from the right edge, which mirrors the order.
    const int left = rtl ? width - x - widths[i] : x;
    kids[i]->size_allocate(Gtk::Allocation(left, 0, widths[i], height), -1);
    x += widths[i] + spacing_;
  }
}

}  // namespace tv::ui
