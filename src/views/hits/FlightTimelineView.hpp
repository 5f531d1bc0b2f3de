// FlightTimelineView: one flight as a timeline: the departure time over its code and day, the
// travel time and stops above a thin line with an aeroplane, the arrival time with its "+1".
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include "models/Records.hpp"
#include "views/hits/model/FlightTimelineModel.hpp"

namespace tv::ui {

class FlightTimelineView : public Gtk::Box {
public:
  FlightTimelineView();

  // Shows `m`; texts that did not change are left alone.
  void sync(const Match& m);

  const FlightTimeline::Content& content() const { return content_; }
  Gtk::Label& departTime() { return departTime_; }
  Gtk::Label& departSub() { return departSub_; }
  Gtk::Label& middle() { return middle_; }
  Gtk::Label& arriveTime() { return arriveTime_; }
  Gtk::Label& arriveSub() { return arriveSub_; }
  // "+1", shown only when the arrival falls on another day.
  Gtk::Label& marker() { return marker_; }

private:
  Gtk::Box depart_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Box departRow_{Gtk::Orientation::HORIZONTAL, 1};
  Gtk::Label departTime_, departSub_;
  Gtk::Box centre_{Gtk::Orientation::VERTICAL, 4};
  Gtk::Label middle_;
  Gtk::Box connector_{Gtk::Orientation::HORIZONTAL, 5};
  Gtk::Box lineBefore_, lineAfter_;
  Gtk::Box arrive_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Box arriveRow_{Gtk::Orientation::HORIZONTAL, 1};
  Gtk::Label arriveTime_, marker_, arriveSub_;
  FlightTimeline::Content content_;
  bool synced_ = false;
};

}  // namespace tv::ui
