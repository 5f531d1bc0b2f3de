// Start-up order, the main window's life, the tray item's wiring and the hold that keeps polling
// alive while the tray shows the item.
#include "app/TarvolindApp.hpp"

#include <algorithm>

#include <glibmm/main.h>

#include "app/MainWindow.hpp"
#include "app/MenuBarPanel.hpp"
#include "engine/Worker.hpp"
#include "engine/web/SASEngine.hpp"
#include "models/TLLog.hpp"
#include "platform/tray/StatusNotifierItem.hpp"
#include "platform/ui/Toolkit.hpp"
#include "state/AppState.hpp"
#include "support/Notifier.hpp"
#include "views/tl/Theme.hpp"

namespace tv::app {

Glib::RefPtr<TarvolindApp> TarvolindApp::create(AppOptions options) {
  return Glib::make_refptr_for_instance<TarvolindApp>(new TarvolindApp(std::move(options)));
}

TarvolindApp::TarvolindApp(AppOptions options)
    : Gtk::Application(kAppId, Gio::Application::Flags::NONE), options_(std::move(options)) {}

TarvolindApp::~TarvolindApp() {
  hostGone_.disconnect();
  tray_.reset();
  panel_.reset();
  main_.reset();
}

LoginControl* TarvolindApp::login() const { return login_; }

void TarvolindApp::on_startup() {
  Gtk::Application::on_startup();
  ui::startToolkit();
  ui::Theme::install();
  startServices();
  add_action("quit", sigc::mem_fun(*this, &TarvolindApp::quit));
  set_accel_for_action("app.quit", "<Control>q");
  startTray();
}

void TarvolindApp::startServices() {
  TLLog::captureTaskErrors();
  Notifier::setApplication(G_APPLICATION(gobj()));
  Notifier::requestPermission();
  // The engine first: it becomes the worker's leg engine, without which a pass reaches no day.
  SASEngine& engine = SASEngine::shared();
  Worker::shared().startTimer(10);
  AppState& state = AppState::shared();
  AppState::followSharedWorker();
  keychain_.start();

  login_ = &engine;
  engine.signalLoginWindowClosed().connect(sigc::mem_fun(*this, &TarvolindApp::loginWindowClosed));
  panel_ = std::make_unique<MenuBarPanel>(state, Worker::shared(), *login_, [this] { openMainWindow(); });
}

void TarvolindApp::on_activate() { openMainWindow(); }

// A quit (Ctrl+Q, the tray menu's "Avslutt") ends the loop with the main window still open, and a
// window holds a reference to its application: without this, neither would ever be freed and the
// item would stay on the bus, where the next item of this process could not take its path. The tray
// item goes first, so no click reaches a half-ended application, then the panel, then the window.
void TarvolindApp::on_shutdown() {
  hostGone_.disconnect();  // its timer would fire in a later loop of this process
  tray_.reset();
  panel_.reset();
  // Taken from main_ first, so the hide that its destruction brings finds no window to close.
  std::unique_ptr<MainWindow> window = std::move(main_);
  if (window) remove_window(*window);
  window.reset();
  // The notifier keeps a plain pointer to the application, which can now be freed.
  Notifier::setApplication(nullptr);
  Gtk::Application::on_shutdown();
}

void TarvolindApp::openMainWindow(const std::string& activationToken) {
  if (!login_) return;  // before start-up
  if (!main_) {
    main_ = std::make_unique<MainWindow>(AppState::shared(), Worker::shared(), *login_, options_.pages, &keychain_);
    // Closing hides the window; it then leaves the application and goes (see mainWindowHidden).
    main_->set_hide_on_close(true);
    main_->signal_hide().connect(sigc::mem_fun(*this, &TarvolindApp::mainWindowHidden));
    add_window(*main_);
  }
  if (!activationToken.empty()) main_->set_startup_id(activationToken);
  main_->present();
}

void TarvolindApp::mainWindowHidden() {
  if (!main_) return;
  MainWindow* closed = main_.release();
  // Without a hold, this was the application's last window: run() then returns.
  remove_window(*closed);
  Glib::signal_idle().connect_once([closed] { delete closed; });
}

void TarvolindApp::loginWindowClosed() {
  // The login window had the focus; it goes to the main window, after the engine's own reaction to
  // the closing window has run.
  Glib::signal_idle().connect_once(sigc::mem_fun(*this, &TarvolindApp::presentMainIfOpen));
}

void TarvolindApp::presentMainIfOpen() {
  if (main_) main_->present();
}

void TarvolindApp::startTray() {
  tray_ = std::make_unique<tray::StatusNotifierItem>();
  tray_->signalActivate().connect([this](int x, int y) { panel_->toggle(x, y, tray_->takeActivationToken()); });
  tray_->signalOpen().connect([this] { openMainWindow(tray_->takeActivationToken()); });
  tray_->signalQuit().connect([this] { quit(); });
  tray_->signalHostAvailableChanged().connect(sigc::mem_fun(*this, &TarvolindApp::trayHostChanged));
  tray_->start();
}

void TarvolindApp::trayHostChanged(bool available) {
  if (available) {
    hostGone_.disconnect();
    if (!held_) {
      held_ = true;
      hold();
    }
    return;
  }
  if (!held_ || hostGone_.connected()) return;
  const auto ms = static_cast<unsigned>(std::max(0.0, options_.hostGoneGraceSeconds) * 1000);
  hostGone_ = Glib::signal_timeout().connect(
      [this] {
        releaseTrayHold();
        return false;
      },
      ms);
}

void TarvolindApp::releaseTrayHold() {
  if (!held_) return;
  held_ = false;
  release();
}

}  // namespace tv::app
