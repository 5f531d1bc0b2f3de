// The place measures as its strip's height (and the gap) times the progress; the strip itself is
// always laid out at its full height and drawn faded and scaled, as the progress says.
#include "views/activity/StripTransition.hpp"

#include <adwaita.h>
#include <gtkmm/snapshot.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/ReduceMotion.hpp"

namespace tv::ui {

namespace {

// The running-pass spring: response 0.5 s, damping fraction 0.85; stiffness (2π / response)² for a
// unit mass.
constexpr double kResponse = 0.5;
constexpr double kDamping = 0.85;
constexpr double kPi = 3.14159265358979323846;
constexpr double kLeastScale = 0.98;

}  // namespace

struct StripTransition::Target {
  StripTransition* place;
};

StripTransition::StripTransition(int gapAbove) : gap_(gapAbove) {
  add_css_class("tl-strip-transition");
  set_visible(false);
  target_ = new Target{this};
  AdwAnimationTarget* t = adw_callback_animation_target_new(
      [](double value, gpointer p) {
        if (auto* s = static_cast<Target*>(p)->place) s->setProgress(value);
      },
      target_, [](gpointer p) { delete static_cast<Target*>(p); });
  AdwSpringParams* params = adw_spring_params_new(kDamping, 1.0, std::pow(2 * kPi / kResponse, 2));
  spring_ = GRef<AdwAnimation>::adopt(adw_spring_animation_new(GTK_WIDGET(gobj()), 0, 1, params, t));
  // The slight overshoot of the spring would push the opacity past 1: hold it at the ends.
  adw_spring_animation_set_clamp(ADW_SPRING_ANIMATION(spring_.get()), true);
  g_signal_connect(spring_.get(), "done", G_CALLBACK(+[](AdwAnimation*, gpointer p) {
                     auto* t = static_cast<Target*>(p);
                     if (t->place && !t->place->shown_) t->place->drop();
                   }),
                   target_);
}

StripTransition::~StripTransition() {
  target_->place = nullptr;
  adw_animation_reset(spring_.get());
  if (child_) child_->unparent();
}

void StripTransition::setShown(bool shown, const std::function<std::unique_ptr<Gtk::Widget>()>& make) {
  if (shown == shown_) return;
  shown_ = shown;
  if (shown) {
    if (child_) drop();
    child_ = make();
    child_->set_parent(*this);
    set_visible(true);
    animateTo(1);
  } else {
    animateTo(0);
  }
}

double StripTransition::scale() const { return kLeastScale + (1 - kLeastScale) * progress_; }

double StripTransition::opacity() const { return progress_; }

void StripTransition::animateTo(double to) {
  auto* spring = ADW_SPRING_ANIMATION(spring_.get());
  if (ReduceMotion::onFor(*this) || !get_mapped()) {
    adw_animation_reset(spring_.get());
    setProgress(to);
    if (to == 0) drop();
    return;
  }
  // A pass that ends while its strip still comes in turns the spring round at its speed.
  bool moving = adw_animation_get_state(spring_.get()) == ADW_ANIMATION_PLAYING;
  double v = moving ? adw_spring_animation_get_velocity(spring) : 0.0;
  adw_animation_reset(spring_.get());
  adw_spring_animation_set_value_from(spring, progress_);
  adw_spring_animation_set_value_to(spring, to);
  adw_spring_animation_set_initial_velocity(spring, std::isfinite(v) ? v : 0.0);
  adw_animation_play(spring_.get());
}

void StripTransition::setProgress(double p) {
  p = std::clamp(p, 0.0, 1.0);
  if (p == progress_) return;
  progress_ = p;
  queue_resize();
}

void StripTransition::drop() {
  if (child_) {
    child_->unparent();
    child_.reset();
  }
  progress_ = 0;
  set_visible(false);
}

Gtk::SizeRequestMode StripTransition::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void StripTransition::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                                    int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
  if (!child_) return;
  int cmin = 0, cnat = 0, b1 = -1, b2 = -1;
  child_->measure(orientation, forSize, cmin, cnat, b1, b2);
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    minimum = cmin;
    natural = cnat;
    return;
  }
  // The height opens with the progress; the strip keeps its own full height inside.
  minimum = natural = static_cast<int>(std::lround((gap_ + cnat) * progress_));
}

void StripTransition::size_allocate_vfunc(int width, int, int) {
  if (!child_) return;
  int cmin = 0, cnat = 0, b1 = -1, b2 = -1;
  child_->measure(Gtk::Orientation::VERTICAL, width, cmin, cnat, b1, b2);
  Gtk::Allocation a(0, gap_, width, cnat);
  child_->size_allocate(a, -1);
}

void StripTransition::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  if (!child_ || progress_ <= 0) return;
  GtkSnapshot* s = snapshot->gobj();
  const float w = static_cast<float>(child_->get_width());
  const float h = static_cast<float>(child_->get_height());
  const float k = static_cast<float>(scale());
  gtk_snapshot_save(s);
  graphene_point_t centre = GRAPHENE_POINT_INIT(w / 2, gap_ + h / 2);
  gtk_snapshot_translate(s, &centre);
  gtk_snapshot_scale(s, k, k);
  graphene_point_t back = GRAPHENE_POINT_INIT(-centre.x, -centre.y);
  gtk_snapshot_translate(s, &back);
  gtk_snapshot_push_opacity(s, opacity());
  snapshot_child(*child_, snapshot);
  gtk_snapshot_pop(s);
  gtk_snapshot_restore(s);
}

}  // namespace tv::ui
