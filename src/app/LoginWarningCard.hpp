// LoginWarningCard: the sidebar footer's red card while the airline login is lost, with the button
// that opens the login window. At any other status it is hidden and takes no space.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "engine/LoginControl.hpp"
#include "platform/ui/Follower.hpp"

namespace tv::app {

class LoginWarningCard : public Gtk::Box {
public:
  explicit LoginWarningCard(LoginControl& login);

  Gtk::Button& loginButton() { return button_; }
  const Gtk::Label& title() const { return title_; }

private:
  void sync();

  LoginControl& login_;
  Gtk::Box titleRow_{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::Box dot_;
  Gtk::Label title_;
  Gtk::Label text_;
  Gtk::Button button_;
  ui::Follower follow_{[this] { sync(); }};
};

}  // namespace tv::app
