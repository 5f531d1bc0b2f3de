// TarvolindApp: the application. One instance per session (a second start presents the first
// instance's main window); in that instance, start-up brings up the toolkit and then the services
// in their order: the task error log, the notifier's application, the engine (the worker's leg
// engine from then on), the worker's timer, the application state and the keychain's launch read.
// It owns the main window, the menu-bar panel and the tray item, and holds itself alive while a tray
// host shows the item, so that closing the main window leaves polling running. Its shutdown, however
// it quits, ends them: the tray item leaves the bus, and no window keeps the application alive.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtkmm/application.h>
#include <sigc++/connection.h>

#include "app/KeychainLaunchRead.hpp"
#include "app/Pages.hpp"

namespace tv::tray {
class StatusNotifierItem;
}

namespace tv::app {

class MainWindow;
class MenuBarPanel;

struct AppOptions {
  PageFactory pages = PageFactory::standard();
  // How long the application stays alive without its main window after the tray host went away:
  // a panel that restarts comes back within it, and quitting would end the polling for nothing.
  double hostGoneGraceSeconds = 10;
};

class TarvolindApp : public Gtk::Application {
public:
  static constexpr const char* kAppId = "app.quorvane.tarvolind";

  static Glib::RefPtr<TarvolindApp> create(AppOptions options = {});
  ~TarvolindApp() override;

  // Presents the main window, made anew when it was closed; never the login window or the panel.
  void openMainWindow(const std::string& activationToken = {});

  // The launch read of the keychain; the settings page waits for it before it fills its fields.
  KeychainLaunchRead& keychainRead() { return keychain_; }

  // Null before start-up, and while the main window is closed.
  MainWindow* mainWindow() const { return main_.get(); }
  MenuBarPanel* panel() const { return panel_.get(); }
  tray::StatusNotifierItem* trayItem() const { return tray_.get(); }
  LoginControl* login() const;
  // Whether the application holds itself for the tray item now.
  bool holdsForTray() const { return held_; }
  PageFactory& pages() { return options_.pages; }

protected:
  explicit TarvolindApp(AppOptions options);
  void on_startup() override;
  void on_activate() override;
  void on_shutdown() override;

private:
  void startServices();
  void startTray();
  void mainWindowHidden();
  void loginWindowClosed();
  void presentMainIfOpen();
  void trayHostChanged(bool available);
  void releaseTrayHold();

  AppOptions options_;
  KeychainLaunchRead keychain_;
  LoginControl* login_ = nullptr;  // the shared engine
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<MenuBarPanel> panel_;
  std::unique_ptr<tray::StatusNotifierItem> tray_;
  bool held_ = false;
  sigc::connection hostGone_;
};

}  // namespace tv::app
