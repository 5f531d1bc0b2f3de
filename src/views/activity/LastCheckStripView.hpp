// LastCheckStripView: the summary of the last completed pass: its time, the three counts, the new
// and sold-out findings when there are any, and its error lines while no pass runs.
#pragma once

#include <string>

#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include "engine/PollSummary.hpp"
#include "platform/ui/Follower.hpp"
#include "platform/ui/KeyedChildren.hpp"
#include "views/activity/model/LastCheckStripModel.hpp"

namespace tv {
class Worker;
}

namespace tv::ui {

class LastCheckStripView : public Gtk::Box {
public:
  LastCheckStripView(Worker& worker, const PollSummary& poll);

  // The summary to show (the caller's, from the application state); redraws in place.
  void setPoll(const PollSummary& poll);
  const PollSummary& poll() const { return poll_; }
  // Brings the strip up to the summary and the worker's running flag (idempotent).
  void sync();
  const LastCheckStrip::Content& content() const { return content_; }

  // The parts a scene reads.
  Gtk::Label& heading() { return heading_; }
  // The value and label of the three counts, in order.
  Gtk::Label& statValue(int i) { return stats_[i].value; }
  Gtk::Label& statLabel(int i) { return stats_[i].label; }
  Gtk::Label& newAlertsLabel() { return newAlerts_; }
  Gtk::Label& soldOutLabel() { return soldOut_; }
  Gtk::Box& errorBox() { return errors_; }
  // The error line of that text, if shown.
  Gtk::Label* errorLine(const std::string& text) const { return errorLines_.find(text); }

private:
  struct StatPair {
    Gtk::Box box{Gtk::Orientation::HORIZONTAL, 4};
    Gtk::Label value;
    Gtk::Label label;
  };

  Worker& worker_;
  PollSummary poll_;
  LastCheckStrip::Content content_;
  Gtk::Box row_{Gtk::Orientation::HORIZONTAL, 18};
  Gtk::Label heading_;
  StatPair stats_[3];
  Gtk::Label newAlerts_;
  Gtk::Label soldOut_;
  Gtk::Box errors_{Gtk::Orientation::VERTICAL, 8};
  KeyedChildren<std::string, Gtk::Label> errorLines_{errors_};
  Follower follow_{[this] { sync(); }};
};

}  // namespace tv::ui
