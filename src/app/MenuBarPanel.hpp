// MenuBarPanel: the tray item's panel, a 320-point undecorated window outside the application's
// window list. It shows whether the hunt runs, the newest available hit with its booking button,
// and "Sjekk nå" and "Åpne Tarvolind". Like a menu-bar panel it hides when it loses the focus and
// on Escape.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>
#include <gtkmm/window.h>

#include "engine/LoginControl.hpp"
#include "platform/ui/Clamp.hpp"
#include "platform/ui/Follower.hpp"
#include "views/shell/model/MenuBarPanelModel.hpp"
#include "views/tl/TLBadge.hpp"

namespace tv {
class AppState;
class Worker;
}  // namespace tv

namespace tv::app {

class MenuBarPanel : public Gtk::Window {
public:
  // `openMainWindow`: the "Åpne Tarvolind" action.
  MenuBarPanel(AppState& state, Worker& worker, LoginControl& login, std::function<void()> openMainWindow);
  ~MenuBarPanel() override;

  // The tray item's click: opens the panel at the click's screen position (X11; elsewhere where the
  // compositor puts it), or closes it when it is open. `activationToken` lets it take the focus on
  // Wayland. A click that arrives right after the panel hid for losing the focus to that same click
  // only closes it.
  void toggle(int x, int y, const std::string& activationToken = {});
  void openAt(int x, int y, const std::string& activationToken = {});
  void hidePanel();

  // What the panel shows now, and its pieces (for tests).
  const shell::PanelContent& content() const { return content_; }
  Gtk::Box& statusDot() { return dot_; }
  Gtk::Label& titleLabel() { return title_; }
  Gtk::Label& timeLabel() { return time_; }
  Gtk::Label& watcherLabel() { return watchers_; }
  Gtk::Box& loggedOutRow() { return loggedOut_; }
  Gtk::Separator& hitDivider() { return hitDivider_; }
  Gtk::Box& hitRow() { return hitRow_; }
  ui::TLBadge& newBadge() { return newBadge_; }
  Gtk::Label& routeLabel() { return route_; }
  Gtk::Label& fareLabel() { return fare_; }
  Gtk::Button& bookButton() { return book_; }
  Gtk::Button& checkNowButton() { return checkNow_; }
  Gtk::Button& openButton() { return openApp_; }

private:
  void build();
  void sync();
  void activeChanged();
  bool onKey(guint keyval, guint keycode, Gdk::ModifierType state);
  void place(int x, int y);

  AppState& state_;
  Worker& worker_;
  LoginControl& login_;
  std::function<void()> openMainWindow_;
  shell::PanelContent content_;
  bool wasActive_ = false;
  gint64 hiddenByFocusAt_ = 0;
  std::optional<std::pair<int, int>> placeAt_;

  ui::Clamp clamp_{shell::kPanelWidth};
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 12};
  Gtk::Box statusRow_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Box dot_;
  Gtk::Label title_;
  Gtk::Label time_;
  Gtk::Label watchers_;
  Gtk::Box loggedOut_{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::Box loggedOutDot_;
  Gtk::Label loggedOutText_;
  Gtk::Separator hitDivider_;
  Gtk::Box hitRow_{Gtk::Orientation::HORIZONTAL, 8};
  ui::TLBadge newBadge_;
  Gtk::Box hitText_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Label route_;
  Gtk::Label fare_;
  Gtk::Button book_;
  Gtk::Separator buttonDivider_;
  Gtk::Box buttonRow_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Button checkNow_;
  Gtk::Button openApp_;
  ui::Follower follow_{[this] { sync(); }};
};

}  // namespace tv::app
