// The wrapping row over the toolkit: children are measured, the display-free rule places them, and
// each line is as tall as its tallest child at the width that child gets.
#include "platform/ui/WrapBox.hpp"

#include <algorithm>

namespace tv::ui {

namespace {

// The height is asked for at the width the child will really get, since a wrapping label grows
// taller as it narrows.
int naturalHeight(const Gtk::Widget& w, int width) {
  int minH = 0, natH = 0, b1 = 0, b2 = 0;
  w.measure(Gtk::Orientation::VERTICAL, width, minH, natH, b1, b2);
  return natH;
}

}  // namespace

WrapBox::WrapBox(int spacing, int lineSpacing)
    : Glib::ObjectBase("TLWrapBox"), spacing_(spacing), lineSpacing_(lineSpacing) {}

// The children are not owned, but GTK expects a widget to have none left when it is finalized.
// Each unparent makes the next sibling the first child, so the loop ends once the row is empty.
WrapBox::~WrapBox() {
  while (Gtk::Widget* c = get_first_child()) c->unparent();
}

void WrapBox::append(Gtk::Widget& child) {
  child.insert_at_end(*this);
  queue_resize();
}

void WrapBox::remove(Gtk::Widget& child) {
  // A widget parented elsewhere is left alone, as unparenting it here would pull it out of another
  // container.
  if (child.get_parent() != this) return;
  child.unparent();
  queue_resize();
}

std::vector<Gtk::Widget*> WrapBox::laidOutChildren() const {
  std::vector<Gtk::Widget*> out;
  // Hidden children, and popovers attached to the row, fail should_layout() and so take neither
  // width nor spacing. The cast is there because allocation later needs non-const pointers.
  for (auto* c = const_cast<WrapBox*>(this)->get_first_child(); c; c = c->get_next_sibling())
    if (c->should_layout()) out.push_back(c);
  return out;
}

std::vector<wrap::Item> WrapBox::items(const std::vector<Gtk::Widget*>& children) const {
  std::vector<wrap::Item> out;
  out.reserve(children.size());
  for (Gtk::Widget* c : children) {
    int mn = 0, nt = 0, b1 = 0, b2 = 0;
    c->measure(Gtk::Orientation::HORIZONTAL, -1, mn, nt, b1, b2);
    out.push_back({mn, std::max(mn, nt), c->compute_expand(Gtk::Orientation::HORIZONTAL)});
  }
  return out;
}

// Children and places run in parallel: places[i] belongs to children[i]. A line's height starts at
// 0 and grows to its tallest child, so children 20 and 34 high on one line make it 34.
WrapBox::Laid WrapBox::layOut(int width) const {
  Laid laid;
  laid.children = laidOutChildren();
  laid.places = wrap::layOut(items(laid.children), width, spacing_);
  laid.lineHeights.assign(wrap::lineCount(laid.places), 0);
  for (std::size_t i = 0; i < laid.children.size(); ++i) {
    int& line = laid.lineHeights[laid.places[i].line];
    line = std::max(line, naturalHeight(*laid.children[i], laid.places[i].width));
  }
  return laid;
}

int WrapBox::height(const Laid& laid) const {
  int sum = 0;
  for (int h : laid.lineHeights) sum += h;
  // Spacing counts only between lines: heights 30, 40 and 30 with a line spacing of 6 give 100 +
  // 12 = 112. Without the check, size() - 1 would wrap around for an empty row.
  if (!laid.lineHeights.empty()) sum += lineSpacing_ * static_cast<int>(laid.lineHeights.size() - 1);
  return sum;
}

Gtk::SizeRequestMode WrapBox::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void WrapBox::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                            int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    // As narrow as its widest child, as wide as all of them on one line.
    const auto all = items(laidOutChildren());
    minimum = wrap::minimumWidth(all);
    natural = std::max(minimum, wrap::naturalWidth(all, spacing_));
    return;
  }
  int width = forSize;
  // A negative size means no width was given, so the height is worked out at the row's own natural
  // width.
  if (width < 0) {
    int mn = 0, b1 = 0, b2 = 0;
    measure(Gtk::Orientation::HORIZONTAL, -1, mn, width, b1, b2);
  }
  minimum = natural = height(layOut(width));
}

void WrapBox::size_allocate_vfunc(int width, int, int) {
  // Laid out afresh from the final width, since earlier measuring may have used other widths.
  const Laid laid = layOut(width);
  lines_ = laid.lineHeights.size();
  const bool rtl = get_direction() == Gtk::TextDirection::RTL;
  std::vector<int> top(laid.lineHeights.size(), 0);
  // Running sum of the lines above: heights 30, 40 and 30 with a line spacing of 6 put the tops at
  // 0, 36 and 82.
  for (std::size_t l = 1; l < top.size(); ++l) top[l] = top[l - 1] + laid.lineHeights[l - 1] + lineSpacing_;
  for (std::size_t i = 0; i < laid.children.size(); ++i) {
    const wrap::Place& p = laid.places[i];
    // Right to left mirrors the place: in a row 300 wide, a child 80 wide at x 0 goes to 220.
    const int x = rtl ? width - p.x - p.width : p.x;
    // The whole line's height: the child's own vertical alignment places it within.
    laid.children[i]->size_allocate(Gtk::Allocation(x, top[p.line], p.width, laid.lineHeights[p.line]), -1);
  }
}

}  // namespace tv::ui
