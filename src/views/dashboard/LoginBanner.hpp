// LoginBanner: the dashboard's warning while the airline login is lost, with the button that opens
// the login window.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "engine/LoginControl.hpp"

namespace tv::ui {

class LoginBanner : public Gtk::Box {
public:
  explicit LoginBanner(LoginControl& login);

  Gtk::Button& button() { return button_; }
  Gtk::Label& title() { return title_; }
  Gtk::Label& text() { return text_; }

private:
  LoginControl& login_;
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Label title_;
  Gtk::Label text_;
  Gtk::Button button_;
};

}  // namespace tv::ui
