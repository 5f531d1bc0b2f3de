// The search card's capsule buttons: a pill with one text (the preset chips, the trip-type pills)
// and the cabin chip with its checkmark. Each is a plain button; being selected only changes its look.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include "models/Records.hpp"

namespace tv::ui {

// Selected and not selected, as a CSS class the stylesheet draws (and animates unless motion is reduced).
inline constexpr const char* kSelectedClass = "tl-selected";

class CardPill : public Gtk::Button {
public:
  // `lookClass` names the look: "tl-preset-chip" or "tl-trip-pill".
  CardPill(const Glib::ustring& text, const char* lookClass);

  void setSelected(bool on);
  bool selected() const { return has_css_class(kSelectedClass); }
  Gtk::Label& label() { return label_; }

private:
  Gtk::Label label_;
};

class CabinChip : public Gtk::Button {
public:
  explicit CabinChip(Cabin cabin);

  Cabin cabin() const { return cabin_; }
  // Selected chips show the checkmark before the label.
  void setSelected(bool on);
  bool selected() const { return has_css_class(kSelectedClass); }
  Gtk::Image& checkmark() { return *check_; }
  Gtk::Label& label() { return label_; }

private:
  Cabin cabin_;
  Gtk::Box content_{Gtk::Orientation::HORIZONTAL, 4};
  Gtk::Image* check_;
  Gtk::Label label_;
};

}  // namespace tv::ui
