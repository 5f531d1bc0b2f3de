// OnboardingView: the first-run view: the brand panel with its sample hit on the left, the three
// steps and "Start jakten →" on the right. The step states are worked out at each sync from the
// view's own flag, the login window and the stored watchers; only the buttons act.
#pragma once

#include <array>
#include <memory>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "engine/LoginControl.hpp"
#include "platform/ui/Clamp.hpp"
#include "platform/ui/Follower.hpp"
#include "state/AppState.hpp"
#include "views/onboarding/OnboardingStep.hpp"

namespace tv::ui {

class OnboardingView : public Gtk::Box {
public:
  OnboardingView(AppState& state, LoginControl& login);
  ~OnboardingView() override;

  bool loginOpened() const { return loginOpened_; }
  Gtk::Widget& brandPanel() { return brand_; }
  OnboardingStep& step(std::size_t i) { return *steps_[i]; }
  Gtk::Button& loginButton() { return loginButton_; }
  Gtk::Button& presetButton(std::size_t i) { return *presetButtons_[i]; }
  Gtk::Button& startButton() { return startButton_; }

private:
  void buildBrandPanel();
  void buildStepsPanel();
  void openLogin();
  void addPreset(std::size_t i);
  void sync();

  AppState& state_;
  LoginControl& login_;
  bool loginOpened_ = false;

  Gtk::Box brand_{Gtk::Orientation::VERTICAL, 0};
  Clamp stepsClamp_{560};
  Gtk::Box stepsColumn_{Gtk::Orientation::VERTICAL, 18};
  Gtk::Button loginButton_;
  Gtk::Box presetRow_{Gtk::Orientation::HORIZONTAL, 8};
  std::array<Gtk::Button*, 2> presetButtons_{};
  std::array<std::unique_ptr<OnboardingStep>, 3> steps_;
  Gtk::Button startButton_;
  Follower follow_{[this] { sync(); }};
};

}  // namespace tv::ui
