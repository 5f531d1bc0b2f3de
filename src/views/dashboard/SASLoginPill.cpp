// The pill follows the published login status and repaints its colours on a light/dark switch.
#include "views/dashboard/SASLoginPill.hpp"

#include "platform/ui/Appearance.hpp"
#include "views/dashboard/TintPaint.hpp"

namespace tv::ui {

namespace {
// The mini control size of an indeterminate spinner.
constexpr int kSpinnerSize = 10;
}  // namespace

SASLoginPill::SASLoginPill(LoginControl& login) : Gtk::Box(Gtk::Orientation::HORIZONTAL, 6), login_(login) {
  add_css_class("tl-login-pill");
  set_valign(Gtk::Align::CENTER);
  dot_.set_size_request(LoginPill::kDotSize, LoginPill::kDotSize);
  dot_.set_valign(Gtk::Align::CENTER);
  dot_.set_halign(Gtk::Align::CENTER);
  spinner_.set_size_request(kSpinnerSize, kSpinnerSize);
  spinner_.set_valign(Gtk::Align::CENTER);
  text_.add_css_class("tl-caption-text");
  text_.add_css_class("tl-tnum");
  text_.set_xalign(0);
  append(dot_);
  append(spinner_);
  append(text_);
  follow_.follow(login_.signalLoginStatus()).follow(Appearance::signalChanged());
  follow_.syncNow();
}

void SASLoginPill::sync() {
  shown_ = LoginPill::content(login_.loginStatus());
  const bool spinning = shown_.mark == LoginPill::Mark::spinner;
  dot_.set_visible(!spinning);
  spinner_.set_visible(spinning);
  // A hidden spinner would still tick its animation.
  spinner_.set_spinning(spinning);
  if (!spinning) paintFill(dot_, shown_.dotTint, 999);
  if (text_.get_text().raw() != shown_.text) text_.set_text(shown_.text);
  paintColor(text_, shown_.textTint);
}

}  // namespace tv::ui
