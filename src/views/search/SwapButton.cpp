// The circle and its ring are the button's CSS background, drawn before its child: only the
// arrows turn, about the button's centre.
#include "views/search/SwapButton.hpp"

#include <adwaita.h>
#include <gtkmm/snapshot.h>

#include <cmath>

#include "views/tl/Look.hpp"

namespace tv::ui {

namespace {

// A spring with a response of 0.4 s and no overshoot: stiffness (2π / response)² for a unit mass.
constexpr double kResponse = 0.4;
constexpr double kDamping = 1.0;
constexpr double kPi = 3.14159265358979323846;
constexpr int kSide = 34;
constexpr int kSymbolSize = 13;

}  // namespace

// The animation's callback reaches the button through this, cleared when the button goes.
struct SwapButton::Target {
  SwapButton* button;
};

SwapButton::SwapButton() {
  add_css_class("tl-plain");
  add_css_class("tl-swap-button");
  set_child(*symbolImage("arrow.left.arrow.right", kSymbolSize));
  set_size_request(kSide, kSide);
  set_valign(Gtk::Align::CENTER);
  set_halign(Gtk::Align::CENTER);
  set_tooltip_text("Bytt retning");

  target_ = new Target{this};
  AdwAnimationTarget* t = adw_callback_animation_target_new(
      [](double value, gpointer p) {
        if (auto* b = static_cast<Target*>(p)->button) b->setAngle(value);
      },
      target_, [](gpointer p) { delete static_cast<Target*>(p); });
  AdwSpringParams* params = adw_spring_params_new(kDamping, 1.0, std::pow(2 * kPi / kResponse, 2));
  spring_ = GRef<AdwAnimation>::adopt(adw_spring_animation_new(GTK_WIDGET(gobj()), 0, 180, params, t));
  adw_spring_animation_set_clamp(ADW_SPRING_ANIMATION(spring_.get()), true);
}

SwapButton::~SwapButton() {
  // The animation may outlive us by a tick; it then finds no button.
  target_->button = nullptr;
  adw_animation_reset(spring_.get());
}

void SwapButton::setTurned(bool turned, bool animate) {
  if (turned == turned_) return;
  turned_ = turned;
  const double to = turned ? 180.0 : 0.0;
  if (!animate) {
    adw_animation_reset(spring_.get());
    setAngle(to);
    return;
  }
  auto* spring = ADW_SPRING_ANIMATION(spring_.get());
  adw_spring_animation_set_value_from(spring, angle_);
  adw_spring_animation_set_value_to(spring, to);
  adw_spring_animation_set_initial_velocity(spring, 0);
  adw_animation_play(spring_.get());
}

void SwapButton::setAngle(double degrees) {
  if (degrees == angle_) return;
  angle_ = degrees;
  queue_draw();
}

void SwapButton::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  GtkSnapshot* s = snapshot->gobj();
  const float w = static_cast<float>(get_width()), h = static_cast<float>(get_height());
  gtk_snapshot_save(s);
  graphene_point_t centre = GRAPHENE_POINT_INIT(w / 2, h / 2);
  gtk_snapshot_translate(s, &centre);
  gtk_snapshot_rotate(s, static_cast<float>(angle_));
  graphene_point_t back = GRAPHENE_POINT_INIT(-w / 2, -h / 2);
  gtk_snapshot_translate(s, &back);
  Gtk::Button::snapshot_vfunc(snapshot);
  gtk_snapshot_restore(s);
}

}  // namespace tv::ui
