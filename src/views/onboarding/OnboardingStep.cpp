// The number gives way to the check mark with a cross-fade, this toolkit's counterpart of a symbol
// replaced in place; with animations off it changes at once.
#include "views/onboarding/OnboardingStep.hpp"

#include "platform/NumText.hpp"
#include "views/dashboard/TintPaint.hpp"
#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {
constexpr int kCircle = 30;
}  // namespace

OnboardingStep::OnboardingStep(Gtk::Widget* action) : Gtk::Box(Gtk::Orientation::HORIZONTAL, 14), action_(action) {
  add_css_class("tl-onboarding-step");
  tlCard(*this);

  circle_.set_size_request(kCircle, kCircle);
  circle_.set_valign(Gtk::Align::START);
  circle_.set_halign(Gtk::Align::START);
  circle_.set_hexpand(false);
  circle_.set_transition_type(Gtk::StackTransitionType::CROSSFADE);
  circle_.set_transition_duration(180);
  number_.add_css_class("tl-step-number");
  auto* check = symbolImage("checkmark", 12);
  check->add_css_class("tl-step-check");
  // These two names are what `sync` switches between and what `circleShows` returns; a renamed
  // child must be renamed in `sync` too.
  circle_.add(number_, "number");
  circle_.add(*check, "check");

  title_.add_css_class("tl-step-title");
  title_.set_xalign(0);
  for (Gtk::Label* l : {&doneText_, &text_}) {
    l->set_xalign(0);
    l->set_wrap(true);
    l->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    // With wrapping on, a natural width of one character keeps a long text from widening the card.
    // The label instead fills the width that the expanding `texts_` column receives.
    l->set_max_width_chars(1);
  }
  doneText_.add_css_class("tl-step-done");
  text_.add_css_class("tl-step-text");
  text_.add_css_class("tl-secondary");
  texts_.set_hexpand(true);
  texts_.append(title_);
  // Both texts stay in the column for good; `sync` shows at most one of them.
  texts_.append(doneText_);
  texts_.append(text_);
  if (action_) {
    action_->set_halign(Gtk::Align::START);
    texts_.append(*action_);
  }

  append(circle_);
  append(texts_);
}

std::string OnboardingStep::circleShows() const { return circle_.get_visible_child_name(); }

// Everything shown is set from `step` on each call, including the undoing of an earlier state, so
// a step may also go back from done to active.
void OnboardingStep::sync(const Onboarding::Step& step) {
  using Onboarding::StepState;
  state_ = step.state;
  const auto look = Onboarding::look(step.state);
  const bool done = step.state == StepState::done;

  set_opacity(look.opacity);
  if (look.accentBorder) {
    add_css_class("tl-step-active");
  } else {
    remove_css_class("tl-step-active");
  }
  paintFill(circle_, look.circleFill, 999);
  const std::string n = num::toText(static_cast<std::int64_t>(step.number));
  // Labels are written only when their text differs, so a repeated sync does not cause a needless
  // new layout.
  if (number_.get_text().raw() != n) number_.set_text(n);
  paintColor(number_, look.numberTint);
  // Naming the child already shown starts no new fade, so repeated syncs do not disturb the
  // circle.
  circle_.set_visible_child(look.checkmark ? "check" : "number");

  if (title_.get_text().raw() != step.title) title_.set_text(step.title);
  if (doneText_.get_text().raw() != step.doneText) doneText_.set_text(step.doneText);
  if (text_.get_text().raw() != step.text) text_.set_text(step.text);
  doneText_.set_visible(done);
  // An empty text is hidden rather than shown blank, since a visible empty label would still take
  // a line and the box's spacing.
  text_.set_visible(!done && !step.text.empty());
  // The controls vanish once the step is done; the card itself stays.
  if (action_) action_->set_visible(step.state == StepState::active);
}

}  // namespace tv::ui
