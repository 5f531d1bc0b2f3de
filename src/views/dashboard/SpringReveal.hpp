// SpringReveal: shows or hides one child with a spring (response 0.5 s, damping fraction 0.85): the
// child fades in while it grows from 0.98 of its size about its centre, and the space it takes
// opens with it. Without animation (reduce motion, or when the caller says so) it changes at once.
#pragma once

#include <gtkmm/widget.h>

#include "platform/GObjectPtr.hpp"

typedef struct _AdwAnimation AdwAnimation;

namespace tv::ui {

class SpringReveal : public Gtk::Widget {
public:
  SpringReveal();
  ~SpringReveal() override;

  // The child is not owned; it must outlive this widget or be replaced first.
  void setChild(Gtk::Widget* child);
  Gtk::Widget* child() const { return child_; }

  void setRevealed(bool revealed, bool animate);
  bool revealed() const { return revealed_; }
  // 0 hidden, 1 shown; what is drawn now (the spring may pass 1 briefly).
  double progress() const { return progress_; }
  bool animating() const;

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
  struct Target;
  void setProgress(double p);
  double shown() const;

  Gtk::Widget* child_ = nullptr;
  bool revealed_ = false;
  double progress_ = 0;
  Target* target_ = nullptr;
  GRef<AdwAnimation> spring_;
};

}  // namespace tv::ui
