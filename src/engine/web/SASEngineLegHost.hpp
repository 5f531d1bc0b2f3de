// The engine's side of the leg run: each step of the run mapped onto the engine's own operations.
#pragma once

#include "engine/LegRun.hpp"
#include "engine/web/SASEngine.hpp"

namespace tv {

class SASEngine::LegHost final : public LegRunHost {
public:
  explicit LegHost(SASEngine* engine) : e_(engine) {}

  bool loginWindowOpen() const override { return e_->isLoginWindowOpen(); }
  bool probing() const override { return e_->probing_; }
  Task<void> pause() override;
  void hideLoginWindow() override { e_->hideLoginWindow(); }
  Task<void> prepare() override;
  Task<std::optional<std::string>> captureDay(std::string origin, std::string dest, std::string day,
                                              ResponseForm form) override {
    return e_->capture(std::move(origin), std::move(dest), std::move(day), form, e_->timings_.captureTimeout);
  }
  // The recovery's and the preparation's own loads end when the user opens the login window.
  Task<bool> silentRenewal() override;
  Task<bool> autoLogin() override;
  Task<bool> autoLoginConfigured() override { return e_->autoLoginConfigured(); }
  void confirmLoggedIn() override { e_->state_->setLoginStatus(SASLoginStatus::loggedIn(e_->now())); }
  void sessionRefreshed() override { e_->lastSessionRefresh_ = e_->now(); }
  void setLoggedOut(bool autoLoginFailed) override { e_->setLoggedOut(autoLoginFailed); }
  bool loggedOut() const override { return e_->isLoggedOut(); }
  Task<void> snapshotCookies() override { return e_->snapshotCookies(); }
  void note(std::string_view line) override;

private:
  SASEngine* e_;
};

}  // namespace tv
