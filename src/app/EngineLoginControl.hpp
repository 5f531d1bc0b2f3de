// The views' login control over the application's web engine and its published login state.
#pragma once

#include "engine/LoginControl.hpp"

namespace tv {
class SASEngine;
}

namespace tv::app {

class EngineLoginControl final : public LoginControl {
public:
  explicit EngineLoginControl(SASEngine& engine) : engine_(engine) {}

  const SASLoginStatus& loginStatus() const override;
  sigc::signal<void(const SASLoginStatus&)>& signalLoginStatus() override;
  bool isLoginWindowOpen() const override;
  sigc::signal<void(bool)>& signalLoginWindowOpen() override;
  void openLogin() override;
  Task<void> verifyLogin() override;

private:
  SASEngine& engine_;
};

}  // namespace tv::app
