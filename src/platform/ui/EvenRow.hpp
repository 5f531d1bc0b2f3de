// EvenRow: a row of widgets of one width each, as a homogeneous box gives them, while the row is
// wide enough for that; narrower, a child that cannot shrink to the even share keeps its own
// minimum and the others share what is left, so the row asks for no more than the sum of its
// children's minimums (a homogeneous box asks for the widest one's minimum times their number).
// Every child gets the row's full height.
#pragma once

#include <vector>

#include <gtkmm/widget.h>

namespace tv::ui {

class EvenRow : public Gtk::Widget {
public:
  explicit EvenRow(int spacing);
  ~EvenRow() override;

  // Adds `child` at the end of the row (not owned; it must outlive its place here).
  void append(Gtk::Widget& child);

  // The widths of children with minimums `minimums` in a row `width` wide with `spacing` between them.
  static std::vector<int> shares(const std::vector<int>& minimums, int width, int spacing);

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

private:
  std::vector<Gtk::Widget*> children() const;
  std::vector<int> minimumWidths(const std::vector<Gtk::Widget*>& children) const;

  int spacing_;
};

}  // namespace tv::ui
