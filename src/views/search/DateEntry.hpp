// DateEntry: the compact date entry of the date pickers ("dd.MM.yyyy", no calendar grid). Up and
// Down step the day, month or year under the caret; a typed date counts on Enter or when the focus
// leaves; a text that is no date goes back to the last good date. A lower bound applies only to the
// user's own edits, so a date set from outside shows as it is even when it lies before the bound.
#pragma once

#include <optional>

#include <gtkmm/entry.h>

#include "models/Date.hpp"
#include "views/search/model/DateEntryRules.hpp"

namespace tv::ui {

class DateEntry : public Gtk::Entry {
public:
  DateEntry();

  Date date() const { return date_; }
  // From the caller's state: shown as given, no clamping, no signal. A text being typed stays
  // unless the date really changed.
  void setDate(Date d);
  // The first day the user may choose; none for no bound. Changes nothing by itself.
  void setMinimum(std::optional<Date> minimum);

  // Emitted after the user changed the date (typed and confirmed, or stepped).
  sigc::signal<void(Date)>& signalDateChanged() { return changed_; }

  // Takes the typed text as the user's edit now (Enter and leaving the field do this).
  void commit();

private:
  bool onKey(guint keyval, guint keycode, Gdk::ModifierType state);
  void stepAtCaret(int delta);
  void userChose(CivilDay day);
  void show();

  Date date_ = 0;
  std::optional<CivilDay> minimum_;
  std::string shown_;  // the text as last written by us
  sigc::signal<void(Date)> changed_;
};

}  // namespace tv::ui
