// SplitView: the main window's two columns side by side (a paned) whose start column keeps its
// width: the one it is made with, then whatever the user drags it to. A window too narrow for that
// width and the end column's minimum narrows the start column only while it stays that narrow; the
// width comes back once there is room. A plain paned keeps a position it once had to clamp, so a
// page that was briefly too wide would narrow the sidebar for good.
#pragma once

#include <gtkmm/paned.h>

namespace tv::ui {

class SplitView : public Gtk::Paned {
public:
  explicit SplitView(int startWidth);

  // The width the start column keeps whenever the window has room for it.
  int wantedStartWidth() const { return wanted_; }

protected:
  void size_allocate_vfunc(int width, int height, int baseline) override;

private:
  void positionChanged();
  int minimumOf(Gtk::Widget* child, int height) const;

  int wanted_;
  bool allocating_ = false;
};

}  // namespace tv::ui
