// ActivityStripView: the strip of a running polling pass: a pulsing dot, the worker's status line,
// "N av M oppslag" with the rotation, and a progress bar, all following the worker's published
// values. Its containers show it only while a pass runs (see StripTransition).
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>

#include "platform/ui/Follower.hpp"
#include "views/activity/model/ActivityStripModel.hpp"

namespace tv {
class Worker;
}

namespace tv::ui {

class ActivityStripView : public Gtk::Box {
public:
  explicit ActivityStripView(Worker& worker);

  // Brings the texts and the bar up to the worker's values (idempotent; the follower calls it).
  void sync();
  // What the strip shows now.
  const ActivityStrip::Content& content() const { return content_; }

  // The parts a scene reads.
  Gtk::Widget& dot() { return dot_; }
  Gtk::Label& statusLabel() { return status_; }
  Gtk::Label& countLabel() { return count_; }
  Gtk::ProgressBar& bar() { return bar_; }

private:
  Worker& worker_;
  ActivityStrip::Content content_;
  Gtk::Box row_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Box dot_;
  Gtk::Label status_;
  Gtk::Box space_;
  Gtk::Label count_;
  Gtk::ProgressBar bar_;
  Follower follow_{[this] { sync(); }};
};

}  // namespace tv::ui
