// SuggestionRow: one airport of the airport field's dropdown, its code in the brand colour in a
// column 44 wide and its city after it; a plain button that never takes the keyboard focus, so the
// entry keeps it while the user picks with the pointer.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "models/Airports.hpp"

namespace tv::ui {

class SuggestionRow : public Gtk::Button {
public:
  explicit SuggestionRow(const Airport& airport);
  ~SuggestionRow() override;

  // A row is identified by its code; the city may still be refreshed.
  void setAirport(const Airport& airport);
  const Airport& airport() const { return airport_; }

  // The pointer is over the row (its faint accent background shows).
  bool hovering() const { return hovering_; }

  // Emitted on a click, with the row's airport.
  sigc::signal<void(const Airport&)>& signalPick() { return pick_; }

  Gtk::Label& codeLabel() { return code_; }
  Gtk::Label& cityLabel() { return city_; }

private:
  void hover(bool on);

  Airport airport_;
  Gtk::Box content_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Label code_;
  Gtk::Label city_;
  bool hovering_ = false;
  sigc::connection enter_, leave_;
  sigc::signal<void(const Airport&)> pick_;
};

}  // namespace tv::ui
