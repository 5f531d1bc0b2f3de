// AirportField: the box in which the user types airports, one code or (in list mode) codes joined
// by commas: a caption, a large entry and a line naming the cities of the recognised codes. While
// the entry has the keyboard focus a dropdown of up to six suggestions for the code being typed
// shows under it; it takes no focus, so typing goes on while it shows, and a click on a row picks.
// The field keeps nothing but the text and its focus: the caller owns the codes and normalises them
// when it saves. The search card shows two; the watcher editor reuses it.
#pragma once

#include <string>

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include "models/Airports.hpp"
#include "views/search/SuggestionList.hpp"

namespace tv::ui {

class AirportField : public Gtk::Box {
public:
  // `label`: the caption over the entry; `multi`: list mode.
  AirportField(const Glib::ustring& label, bool multi);
  ~AirportField() override;

  // The text as typed or picked.
  std::string code() const;
  // From the caller's state; no signal. The same text leaves the caret and the typing alone.
  void setCode(const std::string& code);
  // Emitted after the user changed the text (typing or a pick), with the new text.
  sigc::signal<void(const std::string&)>& signalCodeChanged() { return codeChanged_; }

  // The entry holds the keyboard focus.
  bool isFocused() const { return focused_; }
  // Emitted when the entry gains or loses the keyboard focus.
  sigc::signal<void(bool)>& signalFocusChanged() { return focusChanged_; }
  // Puts the keyboard focus into the entry, the caret at the end.
  void focusEntry();

  bool multi() const { return multi_; }
  // The suggestions are on screen.
  bool dropdownShown() const { return dropdown_.get_visible(); }

  // The parts a scene drives and reads.
  Gtk::Label& caption() { return caption_; }
  Gtk::Entry& entry() { return entry_; }
  Gtk::Label& cityLine() { return city_; }
  Gtk::Popover& dropdown() { return dropdown_; }
  SuggestionList& suggestionList() { return list_; }

private:
  void onTextChanged();
  void onFocus(bool focused);
  void onPick(const Airport& picked);
  // The city line and the dropdown from the text and the focus.
  void refresh();

  const bool multi_;
  Gtk::Label caption_;
  Gtk::Entry entry_;
  Gtk::Label city_;
  Gtk::Popover dropdown_;
  SuggestionList list_;
  bool focused_ = false;
  bool settingText_ = false;
  sigc::connection focusIn_, focusOut_;
  sigc::signal<void(const std::string&)> codeChanged_;
  sigc::signal<void(bool)> focusChanged_;
};

}  // namespace tv::ui
