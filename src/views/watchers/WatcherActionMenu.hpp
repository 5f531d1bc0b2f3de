// WatcherActionMenu: the watcher card's "…" button and its popover of our own buttons ("Pause" or
// "Start", "Rediger søket…", "Gi nytt navn…", a divider, the destructive "Slett…"), each with its
// symbol. A chosen entry closes the popover and is reported.
#pragma once

#include <array>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/popover.h>
#include <gtkmm/separator.h>

#include "views/watchers/model/WatcherMenu.hpp"

namespace tv::ui {

class WatcherActionMenu : public Gtk::MenuButton {
public:
  WatcherActionMenu();

  // The entries for the watcher as it is now; in place, so an open popover stays open.
  void setEntries(const std::array<WatcherMenuEntry, 4>& entries);
  // Emitted after the popover closed for a chosen entry.
  sigc::signal<void(WatcherAction)>& signalChosen() { return chosen_; }

  bool open() const;
  // The entry's button, its text and its symbol's image (a scene clicks and reads them).
  Gtk::Button& item(WatcherAction a);
  Gtk::Label& itemText(WatcherAction a);
  Gtk::Image& itemImage(WatcherAction a);
  Gtk::Separator& divider() { return divider_; }
  Gtk::Popover& menuPopover() { return popover_; }

private:
  struct Item {
    Gtk::Button button;
    Gtk::Box row{Gtk::Orientation::HORIZONTAL, 8};
    Gtk::Image image;
    Gtk::Label text;
    WatcherAction action = WatcherAction::toggle;
  };
  Item& find(WatcherAction a);

  Gtk::Popover popover_;
  Gtk::Box list_{Gtk::Orientation::VERTICAL, 0};
  Gtk::Separator divider_;
  std::array<Item, 4> items_;
  sigc::signal<void(WatcherAction)> chosen_;
};

}  // namespace tv::ui
