// SASLoginPill: the one-line airline login status, a coloured dot (a small spinner while the login
// is checked) and its text; the dashboard and the settings page show it.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/spinner.h>

#include "engine/LoginControl.hpp"
#include "platform/ui/Follower.hpp"
#include "views/dashboard/model/LoginPillModel.hpp"

namespace tv::ui {

class SASLoginPill : public Gtk::Box {
public:
  explicit SASLoginPill(LoginControl& login);

  // What shows now.
  const LoginPill::Content& content() const { return shown_; }
  Gtk::Label& label() { return text_; }
  Gtk::Spinner& spinner() { return spinner_; }
  Gtk::Widget& dot() { return dot_; }

private:
  void sync();

  LoginControl& login_;
  Gtk::Box dot_;
  Gtk::Spinner spinner_;
  Gtk::Label text_;
  LoginPill::Content shown_;
  Follower follow_{[this] { sync(); }};
};

}  // namespace tv::ui
