// What the scenes of the dashboard, the onboarding and the settings page stand on: a fresh store in
// a temporary data folder with the shared state read from it, a login control whose status and
// window the test sets, and a leg engine that holds a polling pass until the test lets it go.
#pragma once

#include <memory>
#include <string>

#include <sigc++/signal.h>

#include "HeldEngine.hpp"
#include "TempHome.hpp"
#include "engine/LegContract.hpp"
#include "engine/LoginControl.hpp"
#include "platform/OneShot.hpp"
#include "platform/Spawn.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "support/Keychain.hpp"
#include "support/Notifier.hpp"

namespace tv::test {

// A fresh store and keychain copy per scene; the shared state reads the new store on first use.
struct PageStore {
  TempHome home;
  PageStore() {
    Database::resetShared();
    AppState::resetShared();
    Keychain::forgetCopyForTesting();
  }
  ~PageStore() {
    Database::resetShared();
    AppState::resetShared();
    Keychain::forgetCopyForTesting();
  }
  AppState& state() { return AppState::shared(); }
  Database& db() { return Database::shared(); }
};

// The login control of the scenes: the test sets the status; the window opens on openLogin() and
// closes when the test says so; a login check shows `checking` until the test finishes it.
class FakeLogin : public LoginControl {
public:
  const SASLoginStatus& loginStatus() const override { return status_; }
  sigc::signal<void(const SASLoginStatus&)>& signalLoginStatus() override { return statusChanged_; }
  bool isLoginWindowOpen() const override { return windowOpen_; }
  sigc::signal<void(bool)>& signalLoginWindowOpen() override { return windowChanged_; }

  void openLogin() override {
    ++openCalls;
    setWindowOpen(true);
  }
  Task<void> verifyLogin() override {
    ++verifyCalls;
    if (status_ == SASLoginStatus::checking) co_return;  // a second check returns at once
    setStatus(SASLoginStatus::checking);
    check_ = OneShot<SASLoginStatus>::make();
    auto wait = check_;
    SASLoginStatus outcome = co_await *wait;
    setStatus(outcome);
  }

  void setStatus(SASLoginStatus s) {
    status_ = s;
    statusChanged_.emit(status_);
  }
  void setWindowOpen(bool open) {
    windowOpen_ = open;
    windowChanged_.emit(open);
  }
  // Ends the running check with `outcome`.
  void finishCheck(SASLoginStatus outcome) {
    if (check_) check_->resolve(outcome);
  }

  int openCalls = 0;
  int verifyCalls = 0;

private:
  SASLoginStatus status_ = SASLoginStatus::unknown;
  bool windowOpen_ = false;
  std::shared_ptr<OneShot<SASLoginStatus>> check_;
  sigc::signal<void(const SASLoginStatus&)> statusChanged_;
  sigc::signal<void(bool)> windowChanged_;
};

}  // namespace tv::test

#include <gio/gio.h>

namespace tv::test {

// The application the notifier sends through in a scene: registered on the test session's bus once
// per process. Make the scene's NotifyLog first: it names this process's notifications.
inline void useSceneNotifier() {
  static GApplication* app = [] {
    GApplication* a = g_application_new("app.quorvane.tarvolind.PageScenes", G_APPLICATION_NON_UNIQUE);
    g_application_register(a, nullptr, nullptr);
    return a;
  }();
  Notifier::setApplication(app);
}

}  // namespace tv::test
