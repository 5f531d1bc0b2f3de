// The capsule, its gradient and its glow are drawn here from the palette, under one scale about the
// centre, before the label; the desktop style's own button background is switched off in CSS.
#include "views/search/SearchButton.hpp"

#include <adwaita.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/snapshot.h>

#include <cmath>

#include "platform/ui/Appearance.hpp"
#include "platform/ui/ReduceMotion.hpp"
#include "views/tl/Look.hpp"
#include "views/tl/Theme.hpp"

namespace tv::ui {

namespace {

// A spring with a response of 0.25 s and no overshoot: stiffness (2π / response)² for a unit mass.
constexpr double kResponse = 0.25;
constexpr double kDamping = 1.0;
constexpr double kPi = 3.14159265358979323846;

GdkRGBA gdk(TL::Rgba c) {
  return GdkRGBA{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)};
}

}  // namespace

// The animation's callback reaches the button through this, cleared when the button goes.
struct SearchButton::Target {
  SearchButton* button;
};

SearchButton::SearchButton() {
  add_css_class("tl-search-button");
  label_.set_halign(Gtk::Align::CENTER);
  label_.append(*symbolImage("arrow.right", 15));
  label_.append(text_);
  set_child(label_);

  auto motion = Gtk::EventControllerMotion::create();
  enter_ = motion->signal_enter().connect([this](double, double) { hover(true); });
  leave_ = motion->signal_leave().connect([this] { hover(false); });
  add_controller(motion);
  Appearance::signalChanged().connect(sigc::mem_fun(*this, &SearchButton::queue_draw));

  target_ = new Target{this};
  AdwAnimationTarget* t = adw_callback_animation_target_new(
      [](double value, gpointer p) {
        if (auto* b = static_cast<Target*>(p)->button) b->setProgress(value);
      },
      target_, [](gpointer p) { delete static_cast<Target*>(p); });
  // The animation takes over the parameters and the target.
  AdwSpringParams* params = adw_spring_params_new(kDamping, 1.0, std::pow(2 * kPi / kResponse, 2));
  spring_ = GRef<AdwAnimation>::adopt(adw_spring_animation_new(GTK_WIDGET(gobj()), 0, 1, params, t));
  adw_spring_animation_set_clamp(ADW_SPRING_ANIMATION(spring_.get()), true);
}

SearchButton::~SearchButton() {
  // The toolkit reports the pointer leaving while it takes the widget down, after this body ran.
  enter_.disconnect();
  leave_.disconnect();
  // The animation may outlive us by a tick; it then finds no button.
  target_->button = nullptr;
  adw_animation_reset(spring_.get());
}

void SearchButton::setDisabled(bool disabled) {
  if (disabled == !get_sensitive()) return;
  set_sensitive(!disabled);
  queue_draw();
}

double SearchButton::scale() const {
  if (ReduceMotion::onFor(*this)) return 1.0;
  return 1.0 + 0.02 * progress_;
}

double SearchButton::glowOpacity() const { return disabled() ? 0.0 : 0.4 + 0.15 * progress_; }

double SearchButton::glowBlur() const { return 11.0 + 2.0 * progress_; }

void SearchButton::hover(bool on) {
  if (on == hovering_) return;
  hovering_ = on;
  double to = on ? 1.0 : 0.0;
  if (ReduceMotion::onFor(*this)) {
    adw_animation_reset(spring_.get());
    setProgress(to);
    return;
  }
  auto* spring = ADW_SPRING_ANIMATION(spring_.get());
  adw_spring_animation_set_value_from(spring, progress_);
  adw_spring_animation_set_value_to(spring, to);
  // A hover that turns back mid-way carries the spring's speed on; a fresh one starts at rest.
  bool moving = adw_animation_get_state(spring_.get()) == ADW_ANIMATION_PLAYING;
  double v = moving ? adw_spring_animation_get_velocity(spring) : 0.0;
  adw_spring_animation_set_initial_velocity(spring, std::isfinite(v) ? v : 0.0);
  adw_animation_play(spring_.get());
}

void SearchButton::setProgress(double p) {
  if (p == progress_) return;
  progress_ = p;
  queue_draw();
}

void SearchButton::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  GtkSnapshot* s = snapshot->gobj();
  // The capsule fills the button's border box; the widget's own origin is its content box.
  graphene_rect_t bounds;
  if (!gtk_widget_compute_bounds(GTK_WIDGET(gobj()), GTK_WIDGET(gobj()), &bounds)) return;
  const float w = bounds.size.width, h = bounds.size.height;
  if (w <= 0 || h <= 0) return;
  const float k = static_cast<float>(scale());
  gtk_snapshot_save(s);
  graphene_point_t centre = GRAPHENE_POINT_INIT(bounds.origin.x + w / 2, bounds.origin.y + h / 2);
  gtk_snapshot_translate(s, &centre);
  gtk_snapshot_scale(s, k, k);
  graphene_point_t back = GRAPHENE_POINT_INIT(-centre.x, -centre.y);
  gtk_snapshot_translate(s, &back);

  GskRoundedRect capsule;
  gsk_rounded_rect_init_from_rect(&capsule, &bounds, h / 2);

  GdkRGBA glow = gdk(Theme::resolve(TL::accent.times(glowOpacity())));
  if (glow.alpha > 0) gtk_snapshot_append_outset_shadow(s, &capsule, &glow, 0, 8, 0, static_cast<float>(glowBlur()));

  gtk_snapshot_push_rounded_clip(s, &capsule);
  GskColorStop stops[2];
  for (int i = 0; i < 2; ++i) stops[i] = {static_cast<float>(TL::heroGradient[i].at), gdk(TL::heroGradient[i].color)};
  graphene_point_t from = GRAPHENE_POINT_INIT(bounds.origin.x, bounds.origin.y);
  graphene_point_t to = GRAPHENE_POINT_INIT(bounds.origin.x + w, bounds.origin.y + h);
  gtk_snapshot_append_linear_gradient(s, &bounds, &from, &to, stops, 2);
  gtk_snapshot_pop(s);

  Gtk::Button::snapshot_vfunc(snapshot);
  gtk_snapshot_restore(s);
}

}  // namespace tv::ui
