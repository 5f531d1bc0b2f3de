// Plain stand-ins for the pages not built yet: a page frame with its title, and the onboarding's
// heading with its start button, so a first run still reaches the main window.
#pragma once

#include <string>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include "platform/ui/Clamp.hpp"

namespace tv {
class AppState;
}

namespace tv::app {

class StandInPage : public Gtk::ScrolledWindow {
public:
  explicit StandInPage(const std::string& title);

private:
  ui::Clamp clamp_{1000};
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 18};
  Gtk::Label title_;
  Gtk::Label note_;
};

class StandInOnboarding : public Gtk::Box {
public:
  explicit StandInOnboarding(AppState& state);
  Gtk::Button& startButton() { return start_; }

private:
  AppState& state_;
  Gtk::Box centre_{Gtk::Orientation::VERTICAL, 26};
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 4};
  Gtk::Label heading_;
  Gtk::Label text_;
  Gtk::Button start_;
};

}  // namespace tv::app
