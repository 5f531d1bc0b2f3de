// MoreOptionsButton: the small "Flere valg" button of the search card; its popover holds the
// watcher's name, the minimum seats (1…9), the maximum stops (0…3) and the partner-airlines switch.
#pragma once

#include <string>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include "views/search/Stepper.hpp"

namespace tv::ui {

struct MoreOptions {
  std::string name;
  int minSeats = 1;
  int maxStops = 2;
  bool includePartners = true;
  bool operator==(const MoreOptions&) const = default;
};

class MoreOptionsButton : public Gtk::Button {
public:
  MoreOptionsButton();
  ~MoreOptionsButton() override;

  // From the caller's state; no signal. A name being typed that equals the state stays untouched.
  void setOptions(const MoreOptions& o);
  MoreOptions options() const;
  // Emitted after each of the user's edits in the popover, with every value as it is now.
  sigc::signal<void(const MoreOptions&)>& signalChanged() { return changed_; }

  bool open() const;

  Gtk::Popover& popover() { return popover_; }
  Gtk::Entry& nameEntry() { return name_; }
  Stepper& seats() { return seats_; }
  Stepper& stops() { return stops_; }
  Gtk::CheckButton& partners() { return partners_; }
  Gtk::Label& note() { return note_; }

private:
  void edited();

  Gtk::Box label_{Gtk::Orientation::HORIZONTAL, 4};
  Gtk::Label text_{"Flere valg"};
  Gtk::Popover popover_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL, 14};
  Gtk::Box nameBlock_{Gtk::Orientation::VERTICAL, 5};
  Gtk::Label nameCaption_{"Navn på overvåkeren"};
  Gtk::Entry name_;
  Stepper seats_{"Min. seter: ", minSeatsBounds};
  Stepper stops_{"Maks stopp: ", maxStopsBounds};
  Gtk::Box partnerBlock_{Gtk::Orientation::VERTICAL, 3};
  Gtk::CheckButton partners_{"Inkluder partnere (SkyTeam)"};
  Gtk::Label note_;
  bool syncing_ = false;
  sigc::signal<void(const MoreOptions&)> changed_;
};

}  // namespace tv::ui
