// Stepper: a label with its value ("Min. seter: 1") and a minus and a plus button that stop at the
// bounds (each disabled at its end).
#pragma once

#include <string>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "views/search/model/StepperBounds.hpp"

namespace tv::ui {

class Stepper : public Gtk::Box {
public:
  Stepper(std::string caption, StepperBounds bounds);

  int value() const { return value_; }
  // From the caller's state: shown as given (within the bounds), no signal.
  void setValue(int v);
  // Emitted after a press changed the value.
  sigc::signal<void(int)>& signalChanged() { return changed_; }

  Gtk::Button& minus() { return minus_; }
  Gtk::Button& plus() { return plus_; }
  Gtk::Label& label() { return label_; }

private:
  void press(int direction);
  void show();

  std::string caption_;
  StepperBounds bounds_;
  int value_;
  Gtk::Label label_;
  Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 0};
  Gtk::Button minus_;
  Gtk::Button plus_;
  sigc::signal<void(int)> changed_;
};

}  // namespace tv::ui
