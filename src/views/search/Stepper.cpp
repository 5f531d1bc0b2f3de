// The two buttons are one linked pair, as the desktop style draws a stepper.
#include "views/search/Stepper.hpp"

#include "views/tl/Look.hpp"

namespace tv::ui {

Stepper::Stepper(std::string caption, StepperBounds bounds)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 10), caption_(std::move(caption)), bounds_(bounds), value_(bounds.lowest) {
  add_css_class("tl-stepper");
  label_.add_css_class("tl-stepper-label");
  label_.set_xalign(0);
  append(label_);
  minus_.set_child(*symbolImage("minus", 12));
  plus_.set_child(*symbolImage("plus", 12));
  buttons_.add_css_class("linked");
  buttons_.append(minus_);
  buttons_.append(plus_);
  buttons_.set_valign(Gtk::Align::CENTER);
  append(buttons_);
  minus_.signal_clicked().connect([this] { press(-1); });
  plus_.signal_clicked().connect([this] { press(1); });
  show();
}

// Clamps before comparing, so a request beyond a bound that is already shown changes nothing.
void Stepper::setValue(int v) {
  int c = bounds_.clamp(v);
  if (c == value_) return;
  value_ = c;
  show();
}

// At a bound the step gives back the same value, and the press ends without a signal. Otherwise
// the value and the label are updated before the signal goes out, so a handler that calls value()
// reads the new number.
void Stepper::press(int direction) {
  int next = bounds_.stepped(value_, direction);
  if (next == value_) return;
  value_ = next;
  show();
  changed_.emit(value_);
}

// Hides Gtk::Widget::show() inside this class: it refreshes the text and the buttons' sensitivity
// and leaves the widget's visibility alone.
void Stepper::show() {
  label_.set_text(stepperText(caption_, value_));
  minus_.set_sensitive(bounds_.canDecrease(value_));
  plus_.set_sensitive(bounds_.canIncrease(value_));
}

}  // namespace tv::ui
