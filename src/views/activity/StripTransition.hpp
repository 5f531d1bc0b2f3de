// StripTransition: the place of a strip that comes and goes with the polling pass (the activity
// strip). Entering, the strip fades in and grows from 0.98 of its size about its centre while the
// place opens to its height, on a spring of response 0.5 s and damping 0.85, so what stands below
// moves down with it; leaving runs the same backwards and then drops the strip. Under reduce motion
// every change is at once.
#pragma once

#include <functional>
#include <memory>

#include <gtkmm/widget.h>

#include "platform/GObjectPtr.hpp"

typedef struct _AdwAnimation AdwAnimation;

namespace tv::ui {

class StripTransition : public Gtk::Widget {
public:
  // `gapAbove`: the space above the strip while it is shown (opens and closes with it), so the
  // container puts no spacing of its own before this place.
  explicit StripTransition(int gapAbove = 0);
  ~StripTransition() override;

  // Shows a strip, made by `make` when none is shown or leaving (a leaving one is dropped first, so
  // every showing starts a fresh strip); hides and then drops it. Idempotent.
  void setShown(bool shown, const std::function<std::unique_ptr<Gtk::Widget>()>& make);
  bool shown() const { return shown_; }
  // The strip in place (entering, shown or leaving); null once it has gone.
  Gtk::Widget* strip() const { return child_.get(); }
  // How far the strip has come in, 0 to 1, as drawn now.
  double progress() const { return progress_; }
  // The strip's drawn scale and opacity now.
  double scale() const;
  double opacity() const;

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
  struct Target;
  void animateTo(double to);
  void setProgress(double p);
  void drop();

  int gap_;
  bool shown_ = false;
  double progress_ = 0;
  std::unique_ptr<Gtk::Widget> child_;
  Target* target_ = nullptr;
  GRef<AdwAnimation> spring_;
};

}  // namespace tv::ui
