// WatchersPage: the page of the sidebar's "Overvåkere": a scrolling page on the platform's window
// background whose column (at most 1000 points wide, centred, padded 22) holds the watchers
// section. The page owns the watchers' dialogs and edit sheets, so they outlive any card.
#pragma once

#include <string_view>

#include <gtkmm/box.h>
#include <gtkmm/scrolledwindow.h>

#include "platform/ui/Clamp.hpp"
#include "views/watchers/WatcherDialogs.hpp"
#include "views/watchers/WatchersSection.hpp"

namespace tv {
class AppState;
class Worker;
}  // namespace tv

namespace tv::ui {

class WatchersPage : public Gtk::ScrolledWindow {
public:
  WatchersPage(AppState& state, Worker& worker);
  ~WatchersPage() override;

  // The page's navigation title.
  static constexpr std::string_view kTitle = "Overvåkere";

  WatchersSection& section() { return section_; }
  WatcherDialogs& dialogs() { return dialogs_; }
  Gtk::Box& column() { return column_; }
  Clamp& clamp() { return clamp_; }

private:
  WatcherDialogs dialogs_;
  Clamp clamp_{1000};
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 18};
  WatchersSection section_;
};

}  // namespace tv::ui
