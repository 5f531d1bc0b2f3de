// WrapBox: a row of widgets that wraps: children go left to right at their natural widths, and the
// next one that does not fit starts a new line below (height for width). A line's free width goes
// to its horizontally expanding children; within its line a child takes its own vertical alignment.
#pragma once

#include <vector>

#include <gtkmm/widget.h>

#include "platform/WrapLayout.hpp"

namespace tv::ui {

class WrapBox : public Gtk::Widget {
public:
  // `spacing` between neighbours of a line, `lineSpacing` between lines.
  WrapBox(int spacing, int lineSpacing);
  ~WrapBox() override;

  // Adds `child` at the end of the row (not owned; it must outlive its place here or be removed).
  void append(Gtk::Widget& child);
  void remove(Gtk::Widget& child);

  int spacing() const { return spacing_; }
  int lineSpacing() const { return lineSpacing_; }
  // The lines of the last layout.
  std::size_t lines() const { return lines_; }

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

private:
  struct Laid {
    std::vector<Gtk::Widget*> children;
    std::vector<wrap::Place> places;
    std::vector<int> lineHeights;
  };
  // The children that take part in layout, as the rule sees them.
  std::vector<Gtk::Widget*> laidOutChildren() const;
  std::vector<wrap::Item> items(const std::vector<Gtk::Widget*>& children) const;
  // Where every child goes at `width`, and each line's height.
  Laid layOut(int width) const;
  int height(const Laid& laid) const;

  int spacing_;
  int lineSpacing_;
  std::size_t lines_ = 0;
};

}  // namespace tv::ui
