// The child is always laid out at its full height; this widget asks for that height times the
// progress and clips, so what follows it moves with the spring.
#include "views/dashboard/SpringReveal.hpp"

#include <adwaita.h>
#include <gtkmm/snapshot.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/ReduceMotion.hpp"

namespace tv::ui {

namespace {
constexpr double kResponse = 0.5;
constexpr double kDampingFraction = 0.85;
constexpr double kPi = 3.14159265358979323846;
constexpr double kScaleFrom = 0.98;
}  // namespace

struct SpringReveal::Target {
  SpringReveal* reveal;
};

SpringReveal::SpringReveal() {
  set_name("tl-spring-reveal");
  set_overflow(Gtk::Overflow::HIDDEN);
  target_ = new Target{this};
  AdwAnimationTarget* t = adw_callback_animation_target_new(
      [](double value, gpointer p) {
        if (auto* r = static_cast<Target*>(p)->reveal) r->setProgress(value);
      },
      target_, [](gpointer p) { delete static_cast<Target*>(p); });
  // A unit mass: stiffness (2π / response)², the damping given as its ratio.
  AdwSpringParams* params = adw_spring_params_new(kDampingFraction, 1.0, std::pow(2 * kPi / kResponse, 2));
  spring_ = GRef<AdwAnimation>::adopt(adw_spring_animation_new(GTK_WIDGET(gobj()), 0, 1, params, t));
}

SpringReveal::~SpringReveal() {
  target_->reveal = nullptr;
  adw_animation_reset(spring_.get());
  if (child_) child_->unparent();
}

void SpringReveal::setChild(Gtk::Widget* child) {
  if (child_ == child) return;
  if (child_) child_->unparent();
  child_ = child;
  if (child_) {
    child_->set_parent(*this);
    child_->set_child_visible(progress_ > 0);
  }
  queue_resize();
}

bool SpringReveal::animating() const {
  return adw_animation_get_state(spring_.get()) == ADW_ANIMATION_PLAYING;
}

void SpringReveal::setRevealed(bool revealed, bool animate) {
  if (revealed == revealed_ && !animating()) {
    setProgress(revealed ? 1 : 0);
    return;
  }
  revealed_ = revealed;
  const double to = revealed ? 1 : 0;
  if (!animate || ReduceMotion::onFor(*this) || !get_mapped()) {
    adw_animation_reset(spring_.get());
    setProgress(to);
    return;
  }
  auto* spring = ADW_SPRING_ANIMATION(spring_.get());
  const bool moving = animating();
  const double v = moving ? adw_spring_animation_get_velocity(spring) : 0.0;
  adw_spring_animation_set_value_from(spring, progress_);
  adw_spring_animation_set_value_to(spring, to);
  adw_spring_animation_set_initial_velocity(spring, std::isfinite(v) ? v : 0.0);
  adw_animation_play(spring_.get());
}

void SpringReveal::setProgress(double p) {
  if (p == progress_) return;
  progress_ = p;
  if (child_) child_->set_child_visible(p > 0);
  queue_resize();
}

// The space taken: never negative, never more than the child's (the spring's overshoot stays inside).
double SpringReveal::shown() const { return std::clamp(progress_, 0.0, 1.0); }

Gtk::SizeRequestMode SpringReveal::get_request_mode_vfunc() const {
  return child_ ? child_->get_request_mode() : Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void SpringReveal::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                 int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
  if (!child_) return;
  int min = 0, nat = 0, b1 = -1, b2 = -1;
  child_->measure(orientation, forSize, min, nat, b1, b2);
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    // The width is the child's, shown or not, so the column does not jump sideways.
    minimum = min;
    natural = nat;
    return;
  }
  const double k = shown();
  minimum = static_cast<int>(std::ceil(min * k));
  natural = static_cast<int>(std::ceil(nat * k));
}

void SpringReveal::size_allocate_vfunc(int width, int height, int) {
  if (!child_) return;
  int min = 0, nat = 0, b1 = -1, b2 = -1;
  child_->measure(Gtk::Orientation::VERTICAL, width, min, nat, b1, b2);
  const int full = shown() >= 1 ? height : std::max(min, nat);
  // Centred in the space it has, as the scale about its centre would put it.
  Gtk::Allocation a(0, (height - full) / 2, width, full);
  child_->size_allocate(a, -1);
}

void SpringReveal::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  if (!child_ || progress_ <= 0) return;
  GtkSnapshot* s = snapshot->gobj();
  const double k = shown();
  const float w = static_cast<float>(get_width()), h = static_cast<float>(get_height());
  const float scale = ReduceMotion::onFor(*this) ? 1.0f : static_cast<float>(kScaleFrom + (1 - kScaleFrom) * k);
  gtk_snapshot_push_opacity(s, k);
  gtk_snapshot_save(s);
  graphene_point_t centre = GRAPHENE_POINT_INIT(w / 2, h / 2);
  gtk_snapshot_translate(s, &centre);
  gtk_snapshot_scale(s, scale, scale);
  graphene_point_t back = GRAPHENE_POINT_INIT(-w / 2, -h / 2);
  gtk_snapshot_translate(s, &back);
  snapshot_child(*child_, snapshot);
  gtk_snapshot_restore(s);
  gtk_snapshot_pop(s);
}

}  // namespace tv::ui
