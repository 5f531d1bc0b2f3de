// TripCardView: one hit as a card: cities with a direction or sharing badge and the flight numbers,
// the flight timeline and the fare row with "Book på SAS →" (or, for a sold-out record, its route,
// "UTSOLGT" and what is gone), the found line coloured by age, and "✦ NY" on the corner of a new hit.
#pragma once

#include <string>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/widget.h>

#include "models/Date.hpp"
#include "models/Records.hpp"
#include "views/hits/FlightTimelineView.hpp"
#include "views/hits/OnBaseline.hpp"
#include "views/hits/model/TripCardModel.hpp"
#include "views/tl/TLBadge.hpp"
#include "views/tl/TLFarePill.hpp"

namespace tv::ui {

class TripCardView : public Gtk::Widget {
public:
  TripCardView();
  ~TripCardView() override;

  // Shows `m` as of `now` (the age texts and colours hold until the next sync); the watchers give
  // the direction badge. Nothing is touched when nothing changed.
  void sync(const Match& m, const std::vector<Search>& searches, Date now);

  const TripCard::Content& content() const { return content_; }
  const Match& match() const { return match_; }
  Gtk::Box& card() { return card_; }
  Gtk::Label& title() { return title_; }
  TLBadge& badge() { return badge_; }
  Gtk::Label& flight() { return flight_; }
  Gtk::Label& soldOutText() { return soldOutText_; }
  FlightTimelineView& timeline() { return timeline_; }
  TLFarePill& farePill() { return pill_; }
  Gtk::Button& bookButton() { return book_; }
  Gtk::Label& foundText() { return found_; }
  Gtk::Widget& foundDot() { return dot_; }
  // "✦ NY", shown only on a new hit.
  TLBadge& corner() { return corner_; }

protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural, int& minimumBaseline,
                     int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

private:
  void build();
  void apply(const TripCard::Content& c);

  Gtk::Box card_{Gtk::Orientation::VERTICAL, 12};
  Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Label title_;
  TLBadge badge_{"", TL::secondary, false};
  OnBaseline badgeOnBaseline_{badge_};
  Gtk::Box headerSpacer_;
  Gtk::Label flight_;
  Gtk::Label soldOutText_;
  FlightTimelineView timeline_;
  Gtk::Box fareRow_{Gtk::Orientation::HORIZONTAL, 10};
  TLFarePill pill_{""};
  Gtk::Box fareSpacer_;
  Gtk::Button book_;
  Gtk::Label bookLabel_;
  Gtk::Box foundLine_{Gtk::Orientation::HORIZONTAL, 5};
  Gtk::Box dot_;
  Gtk::Label found_;
  TLBadge corner_{"", TL::success, true};

  Match match_;
  TripCard::Content content_;
  bool synced_ = false;
};

}  // namespace tv::ui
