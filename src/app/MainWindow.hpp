// MainWindow: the application's main window: the root view under a header bar, 1120 × 880 when
// new; it cannot be made smaller than what the root view's content needs. Its title is the page's.
#pragma once

#include <gtkmm/applicationwindow.h>
#include <gtkmm/headerbar.h>

#include "app/RootView.hpp"

namespace tv::app {

class MainWindow : public Gtk::ApplicationWindow {
public:
  MainWindow(AppState& state, Worker& worker, LoginControl& login, const PageFactory& pages,
             KeychainLaunchRead* keychain);

  RootView& root() { return root_; }
  // The time the window drew its first frame (monotonic, microseconds); 0 until then.
  gint64 firstFrameAt() const { return firstFrame_; }
  sigc::signal<void()>& signalFirstFrame() { return firstFrameSignal_; }

private:
  void watchFirstFrame();
  void stopWatching();

  Gtk::HeaderBar header_;
  RootView root_;
  gint64 firstFrame_ = 0;
  GdkFrameClock* clock_ = nullptr;
  gulong afterPaint_ = 0;
  sigc::signal<void()> firstFrameSignal_;
};

}  // namespace tv::app
