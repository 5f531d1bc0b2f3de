// DateWindowField: a caption over a button that shows a date window as one short text
// ("11. mar. – 25. mar. 2026"); the button opens a popover with the two compact date entries "Fra"
// and "Til". The search card shows one per direction; the watcher editor reuses it.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include "models/Date.hpp"
#include "views/search/DateEntry.hpp"

namespace tv::ui {

class DateWindowField : public Gtk::Box {
public:
  explicit DateWindowField(const Glib::ustring& title);
  ~DateWindowField() override;

  // The window from the caller's state; no signal. "Til" keeps `to` even when `from` lies after it.
  void setWindow(Date from, Date to);
  Date from() const { return fromEntry_.date(); }
  Date to() const { return toEntry_.date(); }

  // Emitted after the user changed the first or the last day in the popover.
  sigc::signal<void(Date)>& signalFromChanged() { return fromChanged_; }
  sigc::signal<void(Date)>& signalToChanged() { return toChanged_; }

  // True while the popover is shown.
  bool open() const;

  // The day-and-month formatter of the views: the fixed Norwegian "d. MMM" ("11. mar.").
  static std::string fmt(Date d);

  // The parts a scene drives and reads.
  Gtk::Button& button() { return button_; }
  Gtk::Label& windowLabel() { return text_; }
  Gtk::Popover& popover() { return popover_; }
  DateEntry& fromEntry() { return fromEntry_; }
  DateEntry& toEntry() { return toEntry_; }

private:
  void showText();
  void onFromEdited(Date d);
  void onToEdited(Date d);

  Gtk::Label caption_;
  Gtk::Button button_;
  Gtk::Box label_{Gtk::Orientation::HORIZONTAL, 7};
  Gtk::Label text_;
  Gtk::Popover popover_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL, 12};
  Gtk::Box fromRow_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Box toRow_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Label fromCaption_{"Fra"};
  Gtk::Label toCaption_{"Til"};
  DateEntry fromEntry_;
  DateEntry toEntry_;
  sigc::signal<void(Date)> fromChanged_;
  sigc::signal<void(Date)> toChanged_;
};

}  // namespace tv::ui
