// SidebarSettingsButton: the footer's "Innstillinger" button; it selects the settings page and is
// drawn selected while that page shows.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "app/Selection.hpp"
#include "platform/ui/Follower.hpp"

namespace tv::app {

class SidebarSettingsButton : public Gtk::Button {
public:
  explicit SidebarSettingsButton(Selection& selection);
  bool drawnSelected() const { return has_css_class("tl-selected"); }

private:
  void sync();

  Selection& selection_;
  Gtk::Box content_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Label label_;
  ui::Follower follow_{[this] { sync(); }};
};

}  // namespace tv::app
