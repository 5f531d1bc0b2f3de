// EditWatcherSheet: the modal window over the main window in which the user changes a stored
// watcher: airports, date windows, one way or round trip, cabins, seats, stops, partners and name.
// Seeded once from the watcher and never from the state again, so a reload or a pass finishing
// leaves every field as typed. "Lagre" (the default, off while an airport list is blank) writes the
// watcher and reloads; "Avbryt", Escape or closing the window drop every change.
#pragma once

#include <array>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include "models/Date.hpp"
#include "views/search/AirportField.hpp"
#include "views/search/DateWindowField.hpp"
#include "views/search/Stepper.hpp"
#include "views/watchers/FixedWidth.hpp"
#include "views/watchers/model/EditWatcherDraft.hpp"

namespace tv {
class AppState;
}

namespace tv::ui {

class EditWatcherSheet : public Gtk::Window {
public:
  // `parent`: the window the sheet is modal to (may be null). `now`: the fallback day of a stored
  // window that does not read.
  EditWatcherSheet(AppState& state, const Search& original, Gtk::Window* parent, Date now = dateNow());
  ~EditWatcherSheet() override;

  const EditWatcherDraft& draft() const { return draft_; }
  // "Lagre": writes the watcher when it is still stored (a deleted one is left alone), reloads and
  // closes. Nothing while the rule keeps the button off.
  void save();
  // "Avbryt": closes without writing.
  void cancel();
  // Emitted once the sheet has closed, whichever way.
  sigc::signal<void()>& signalClosed() { return closed_; }

  // The parts a scene drives and reads.
  Gtk::Label& titleLabel() { return title_; }
  AirportField& originField() { return origin_; }
  AirportField& destinationField() { return destination_; }
  Gtk::Entry& originEntry() { return origin_.entry(); }
  Gtk::Entry& destinationEntry() { return destination_.entry(); }
  DateWindowField& outboundField() { return outbound_; }
  DateWindowField& returnField() { return return_; }
  Gtk::CheckButton& roundTripToggle() { return roundTrip_; }
  Gtk::Button& chip(Cabin c) { return chips_[static_cast<std::size_t>(c)]; }
  Stepper& seats() { return seats_; }
  Stepper& stops() { return stops_; }
  Gtk::CheckButton& partnersToggle() { return partners_; }
  Gtk::Entry& nameEntry() { return name_; }
  Gtk::Button& cancelButton() { return cancel_; }
  Gtk::Button& saveButton() { return save_; }

protected:
  bool on_close_request() override;

private:
  void build();
  Gtk::Box& captioned(Gtk::Box& block, Gtk::Label& caption, Gtk::Widget& field);
  void showDraft();
  void finish();

  AppState& state_;
  EditWatcherDraft draft_;
  bool finished_ = false;

  Gtk::Box content_{Gtk::Orientation::VERTICAL, 16};
  Gtk::Box titlebar_;
  Gtk::Label title_;
  Gtk::Box airports_{Gtk::Orientation::HORIZONTAL, 12};
  AirportField origin_{"FRA — ÉN ELLER FLERE", true};
  FixedWidth originWidth_{200, origin_};
  AirportField destination_{"TIL — FLERE BYER", true};
  Gtk::Box dates_{Gtk::Orientation::HORIZONTAL, 16};
  DateWindowField outbound_{"AVREISE-VINDU"};
  DateWindowField return_{"HJEMREISE-VINDU"};
  Gtk::CheckButton roundTrip_{"Tur/retur"};
  Gtk::Box cabins_{Gtk::Orientation::VERTICAL, 7};
  Gtk::Label cabinsCaption_{"KLASSE"};
  Gtk::Box chipRow_{Gtk::Orientation::HORIZONTAL, 6};
  std::array<Gtk::Button, 4> chips_;
  Gtk::Box limits_{Gtk::Orientation::HORIZONTAL, 22};
  Stepper seats_{"Min. seter: ", minSeatsBounds};
  Stepper stops_{"Maks stopp: ", maxStopsBounds};
  Gtk::CheckButton partners_{"Inkluder partnere (SkyTeam)"};
  Gtk::Box nameBlock_{Gtk::Orientation::VERTICAL, 5};
  Gtk::Label nameCaption_{"NAVN"};
  Gtk::Entry name_;
  Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Box buttonSpace_;
  Gtk::Button cancel_{"Avbryt"};
  Gtk::Button save_{"Lagre"};
  sigc::signal<void()> closed_;
};

}  // namespace tv::ui
