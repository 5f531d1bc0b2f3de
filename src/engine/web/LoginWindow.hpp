// LoginWindow: the window in which the user logs in to the website by hand. It holds the engine's one
// web view under a top bar with the instructions and the done button; closing it only hides it.
#pragma once

#include <functional>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>
#include <webkit/webkit.h>

namespace tv {

class LoginWindow : public Gtk::Window {
public:
  static constexpr int width = 1280;
  static constexpr int height = 940;
  static constexpr int barHeight = 52;

  // `onDone`: the done button or Return outside the page; `onClosed`: the window's own close
  // control. Both are called from the main loop, after GTK's own handling has returned.
  LoginWindow(WebKitWebView* view, std::function<void()> onDone, std::function<void()> onClosed);
  ~LoginWindow() override;

  bool onScreen() const { return get_visible(); }
  // Brings the window forward with the focus (the user opened it).
  void showForUser();
  // Puts the window on screen without asking for the focus (the automatic login hands it over).
  void showQuietly();
  // Hides the window; the web view keeps laying out at the window's web-view size.
  void hideWindow();
  // Lays the web view out at 1280 × 888 while the window is hidden: a view that was never on
  // screen would otherwise lay out at 0 × 0, which sites treat unlike a browser.
  void layOutHidden();

  Gtk::Button& doneButton() { return done_; }
  const Gtk::Label& instructions() const { return label_; }

private:
  bool on_close_request() override;

  WebKitWebView* view_;
  std::function<void()> onDone_;
  std::function<void()> onClosed_;
  Gtk::HeaderBar titlebar_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL};
  Gtk::Box bar_{Gtk::Orientation::HORIZONTAL};
  Gtk::Label label_;
  Gtk::Button done_;
};

}  // namespace tv
