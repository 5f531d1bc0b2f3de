// SidebarView: the main window's sidebar: the header with the application's icon and name, the three
// page rows with their badges, and the footer with the login warning card and the settings button.
// The list scrolls; header and footer stay in place.
#pragma once

#include <array>

#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/listboxrow.h>
#include <gtkmm/scrolledwindow.h>

#include "app/LoginWarningCard.hpp"
#include "app/Selection.hpp"
#include "app/SidebarSettingsButton.hpp"
#include "engine/LoginControl.hpp"
#include "platform/ui/Follower.hpp"

namespace tv {
class AppState;
}

namespace tv::app {

class SidebarView : public Gtk::Box {
public:
  SidebarView(AppState& state, LoginControl& login, Selection& selection);

  Gtk::ListBox& list() { return list_; }
  Gtk::ListBoxRow& row(std::size_t i) { return rows_[i].row; }
  // The row's badge label; hidden while it has nothing to show.
  Gtk::Label& badge(std::size_t i) { return rows_[i].badge; }
  LoginWarningCard& warningCard() { return warning_; }
  SidebarSettingsButton& settingsButton() { return settings_; }
  Gtk::Label& headerTitle() { return headerTitle_; }
  Gtk::Image& headerIcon() { return headerIcon_; }

private:
  struct Row {
    Gtk::ListBoxRow row;
    Gtk::Box box{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Label text;
    Gtk::Label badge;
  };
  void buildRows();
  void sync();
  void onRowSelected(Gtk::ListBoxRow* row);

  AppState& state_;
  Selection& selection_;
  Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Image headerIcon_;
  Gtk::Label headerTitle_;
  Gtk::ScrolledWindow scroll_;
  Gtk::ListBox list_;
  std::array<Row, 3> rows_;
  Gtk::Box footer_{Gtk::Orientation::VERTICAL, 10};
  LoginWarningCard warning_;
  SidebarSettingsButton settings_;
  bool syncing_ = false;
  ui::Follower follow_{[this] { sync(); }};
};

}  // namespace tv::app
