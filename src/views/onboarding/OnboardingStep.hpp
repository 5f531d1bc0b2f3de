// OnboardingStep: one step card of the onboarding: the number circle (a check mark once done), the
// title, the done text or the step's text, and the step's controls while it is the active one.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/stack.h>

#include "views/onboarding/model/OnboardingModel.hpp"

namespace tv::ui {

class OnboardingStep : public Gtk::Box {
public:
  // `action` (may be null) shows only while the step is active; it must outlive the step.
  explicit OnboardingStep(Gtk::Widget* action);

  // Idempotent; also repaints for the style in use.
  void sync(const Onboarding::Step& step);

  Onboarding::StepState state() const { return state_; }
  Gtk::Label& title() { return title_; }
  Gtk::Label& doneText() { return doneText_; }
  Gtk::Label& text() { return text_; }
  Gtk::Label& number() { return number_; }
  // "number" or "check": what the circle shows (or is turning to).
  std::string circleShows() const;
  // The number and the check mark are still cross-fading.
  bool circleTurning() const { return circle_.get_transition_running(); }
  Gtk::Widget* action() const { return action_; }

private:
  Gtk::Stack circle_;
  Gtk::Label number_;
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 6};
  Gtk::Label title_;
  Gtk::Label doneText_;
  Gtk::Label text_;
  Gtk::Box spacer_;
  Gtk::Widget* action_ = nullptr;
  Onboarding::StepState state_ = Onboarding::StepState::upcoming;
};

}  // namespace tv::ui
