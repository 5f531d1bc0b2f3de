// The moving parts of a journey that opens and closes: one spring (response 0.5 s, damping 0.85)
// drives the open progress, which the chevron turns by (0° closed, 90° open) and the revealed
// content grows and fades in by. Under reduce motion the progress jumps to its end.
#pragma once

#include <functional>

#include <gtkmm/image.h>
#include <gtkmm/widget.h>

#include "platform/GObjectPtr.hpp"

typedef struct _AdwAnimation AdwAnimation;

namespace tv::ui {

// The open progress of one widget: 0 closed, 1 open (a spring may pass 1 a little on the way).
class DisclosureSpring {
public:
  // `owner` is the widget whose frame clock runs the spring and whose toplevel says whether motion
  // is reduced; `onProgress` runs at every step.
  DisclosureSpring(Gtk::Widget& owner, std::function<void(double)> onProgress);
  ~DisclosureSpring();
  DisclosureSpring(const DisclosureSpring&) = delete;
  DisclosureSpring& operator=(const DisclosureSpring&) = delete;

  // Moves towards open (1) or closed (0), animated unless motion is reduced or the owner is not
  // on screen.
  void moveTo(bool open);
  double progress() const { return progress_; }
  bool animating() const;

private:
  struct Target;
  void set(double p);

  Gtk::Widget& owner_;
  std::function<void(double)> onProgress_;
  double progress_ = 0;
  Target* target_ = nullptr;
  GRef<AdwAnimation> spring_;
};

// A container that shows its child at `progress` of the child's natural height (clipped) and
// opacity, so the content below moves as it grows. At 0 the child is not shown at all.
class RevealBox : public Gtk::Widget {
public:
  RevealBox();
  ~RevealBox() override;
  void setChild(Gtk::Widget& child);
  void unsetChild();
  Gtk::Widget* child() const { return child_; }
  void setProgress(double p);
  double progress() const { return progress_; }

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
  Gtk::Widget* child_ = nullptr;
  double progress_ = 0;
};

// The "chevron.right" symbol turned by an angle about its centre.
class Chevron : public Gtk::Image {
public:
  Chevron();
  void setDegrees(double degrees);
  double degrees() const { return degrees_; }

protected:
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
  double degrees_ = 0;
};

}  // namespace tv::ui
