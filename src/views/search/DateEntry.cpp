// Key handling sits in the capture phase, ahead of the text widget's own Up/Down bindings.
#include "views/search/DateEntry.hpp"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>

namespace tv::ui {

namespace R = DateEntryRules;

DateEntry::DateEntry() {
  add_css_class("tl-date-entry");
  set_width_chars(10);
  set_max_width_chars(10);
  set_max_length(12);
  set_input_purpose(Gtk::InputPurpose::DIGITS);
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  // Connected with false, ahead of the default handler, so that a true from onKey() stops the key
  // before the text widget sees it.
  keys->signal_key_pressed().connect(sigc::mem_fun(*this, &DateEntry::onKey), false);
  add_controller(keys);
  auto focus = Gtk::EventControllerFocus::create();
  focus->signal_leave().connect(sigc::mem_fun(*this, &DateEntry::commit));
  add_controller(focus);
  signal_activate().connect(sigc::mem_fun(*this, &DateEntry::commit));
  show();
}

// Days are compared, not raw values. Text that differs from shown_ is an edit not yet committed,
// and only a different day overwrites it.
void DateEntry::setDate(Date d) {
  if (R::localDay(d) == R::localDay(date_) && get_text().raw() != shown_) {
    date_ = d;  // the same day: the user's typing stays
    return;
  }
  date_ = d;
  show();
}

void DateEntry::setMinimum(std::optional<Date> minimum) {
  minimum_ = minimum ? std::optional<CivilDay>(R::localDay(*minimum)) : std::nullopt;
}

void DateEntry::commit() {
  std::string text = get_text();
  // After a commit the text equals shown_, so a second call, such as Enter followed by the focus
  // leaving, does nothing.
  if (text == shown_) return;
  auto day = R::parse(text);
  if (!day) {
    show();  // no date: back to the last good one
    return;
  }
  userChose(*day);
}

bool DateEntry::onKey(guint keyval, guint, Gdk::ModifierType state) {
  // Only these three modifiers count, so Caps Lock or Num Lock does not disable stepping.
  auto mods = state & (Gdk::ModifierType::CONTROL_MASK | Gdk::ModifierType::ALT_MASK | Gdk::ModifierType::SHIFT_MASK);
  if (mods != Gdk::ModifierType{}) return false;
  if (keyval == GDK_KEY_Up || keyval == GDK_KEY_KP_Up) {
    stepAtCaret(1);
    return true;
  }
  if (keyval == GDK_KEY_Down || keyval == GDK_KEY_KP_Down) {
    stepAtCaret(-1);
    return true;
  }
  return false;
}

void DateEntry::stepAtCaret(int delta) {
  std::string text = get_text();
  int start = 0, end = 0;
  // With a selection its start decides the part. Each step ends by selecting the part it changed,
  // so repeated presses keep stepping the same one.
  int caret = get_selection_bounds(start, end) ? start : get_position();
  // Characters, not bytes: the entry's positions count characters; ours are ASCII when valid.
  auto part = R::partAt(text, static_cast<std::size_t>(std::max(caret, 0)));
  // Typed text that parses is the starting point even before it is committed; otherwise the last
  // good date is.
  CivilDay from = R::parse(text).value_or(R::localDay(date_));
  userChose(R::step(from, part, delta));
  auto [a, b] = R::partRange(shown_, part);
  select_region(static_cast<int>(a), static_cast<int>(b));
}

void DateEntry::userChose(CivilDay day) {
  CivilDay chosen = R::clampTo(day, minimum_);
  // Taken before date_ is overwritten. The text is rewritten in either case, so an edit clamped
  // back to the current day is still replaced on screen but emits nothing. The signal comes last,
  // when date and text already agree for a handler that calls setDate().
  bool differs = chosen != R::localDay(date_);
  date_ = R::onDay(date_, chosen);
  show();
  if (differs) changed_.emit(date_);
}

void DateEntry::show() {
  shown_ = R::format(R::localDay(date_));
  if (get_text().raw() != shown_) set_text(shown_);
}

}  // namespace tv::ui
