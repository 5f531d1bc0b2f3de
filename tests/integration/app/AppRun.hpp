// Runs of the whole application inside the test program: a seeded store in a fresh data folder, the
// fake airline website as the engine's proxy (nothing reaches the real one), and the application's
// own main loop, which a test body drives from inside with the harness's waits.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <gtkmm/button.h>

#include "AppStore.hpp"
#include "FakeSite.hpp"
#include "app/TarvolindApp.hpp"

namespace tv::test {

class AppRun : public ::testing::Test {
protected:
  AppRun();
  ~AppRun() override;

  struct Outcome {
    int status = -1;
    bool bodyRan = false;
    bool endedByItself = false;  // run() returned without the test's quit
    bool timedOut = false;
  };
  // Makes the application with `options` and runs it; `body` runs once the first main window is
  // up. With `quitAfter` the test quits the application when the body returns; otherwise the
  // application must end by itself within `limit`.
  Outcome run(const std::function<void()>& body, bool quitAfter = true,
              std::chrono::seconds limit = std::chrono::seconds(90));

  // Waits until the main window is mapped and drawn.
  bool mainWindowUp();
  // Closes the main window with its own close button, as a person would.
  void closeMainWindow();
  // Gives the keyboard to a window, as a window manager would on a click.
  static void focus(Gtk::Window& w);
  // The main window as drawn, saved as <screenshots>/app-<name>.png.
  void shootMain(const std::string& name);
  static void shootWindow(Gtk::Window& w, const std::string& name);
  // Starts the built application a second time; its exit status once it ended, -1 on time-out.
  static int startSecondInstance();

  AppStore store;
  FakeSite site;
  app::AppOptions options;
  Glib::RefPtr<app::TarvolindApp> app;
};

// The menu entry labelled `label` in the tray item's menu, clicked as a host does; false when the
// entry or the call failed.
bool clickTrayMenu(GDBusConnection* host, const std::string& service, const std::string& label);
// The tray item's Activate, as a host sends it on a click at (x, y).
bool activateTray(GDBusConnection* host, const std::string& service, int x, int y);

}  // namespace tv::test
