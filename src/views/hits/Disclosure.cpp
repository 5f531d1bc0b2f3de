// The spring is libadwaita's, with the stiffness that gives a response of 0.5 s at unit mass.
#include "views/hits/Disclosure.hpp"

#include <adwaita.h>
#include <gtkmm/snapshot.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/ReduceMotion.hpp"
#include "views/tl/model/Symbols.hpp"

namespace tv::ui {

namespace {

// Animates one progress number and offers two widgets that can draw it. DisclosureSpring::moveTo()
// starts or skips the spring, whose steps arrive in set(), which stores the progress and hands it
// to the owner's callback. RevealBox turns a progress into height and opacity, and Chevron turns
// an angle into a rotation; neither knows the spring, so the callback's owner has to pass the
// values on. A change of progress asks for a new layout, a change of angle just for a redraw.
constexpr double kResponse = 0.5;
constexpr double kDamping = 0.85;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

// The animation's callback reaches the spring through this, cleared when the spring goes.
struct DisclosureSpring::Target {
  DisclosureSpring* spring;
};

DisclosureSpring::DisclosureSpring(Gtk::Widget& owner, std::function<void(double)> onProgress)
    : owner_(owner), onProgress_(std::move(onProgress)) {
  // Owned by the animation target, whose destroy function deletes it; it can therefore outlive
  // this object, and the destructor must not free it.
  target_ = new Target{this};
  AdwAnimationTarget* t = adw_callback_animation_target_new(
      [](double value, gpointer p) {
        if (auto* s = static_cast<Target*>(p)->spring) s->set(value);
      },
      target_, [](gpointer p) { delete static_cast<Target*>(p); });
  // Stiffness is (2π / response)² for a mass of 1: with 0.5 s that is 12.566², about 157.9.
  AdwSpringParams* params = adw_spring_params_new(kDamping, 1.0, std::pow(2 * kPi / kResponse, 2));
  spring_ = GRef<AdwAnimation>::adopt(adw_spring_animation_new(GTK_WIDGET(owner_.gobj()), 0, 1, params, t));
}

DisclosureSpring::~DisclosureSpring() {
  // Cleared before the reset, because resetting writes the start value to the target and would
  // otherwise call onProgress during destruction.
  target_->spring = nullptr;
  adw_animation_reset(spring_.get());
}

bool DisclosureSpring::animating() const { return adw_animation_get_state(spring_.get()) == ADW_ANIMATION_PLAYING; }

void DisclosureSpring::moveTo(bool open) {
  const double to = open ? 1.0 : 0.0;
  if (ReduceMotion::onFor(owner_) || !owner_.get_mapped()) {
    // Stops a running spring and puts it back to its start value, so the end value has to be set
    // after it.
    adw_animation_reset(spring_.get());
    set(to);
    return;
  }
  auto* spring = ADW_SPRING_ANIMATION(spring_.get());
  // A toggle mid-way carries the spring's speed on; a fresh one starts at rest.
  const double v = animating() ? adw_spring_animation_get_velocity(spring) : 0.0;
  // Starts from where the content stands now: a close pressed at 0.6 runs from 0.6 to 0 without a
  // jump.
  adw_spring_animation_set_value_from(spring, progress_);
  adw_spring_animation_set_value_to(spring, to);
  adw_spring_animation_set_initial_velocity(spring, std::isfinite(v) ? v : 0.0);
  adw_animation_play(spring_.get());
}

void DisclosureSpring::set(double p) {
  if (p == progress_) return;
  // Stored before the callback, so progress() already gives the new value inside it.
  progress_ = p;
  if (onProgress_) onProgress_(p);
}

RevealBox::RevealBox() {
  add_css_class("tl-reveal");
  set_overflow(Gtk::Overflow::HIDDEN);
}

RevealBox::~RevealBox() {
  if (child_) child_->unparent();
}

void RevealBox::setChild(Gtk::Widget& child) {
  if (child_) child_->unparent();
  // Held as a plain pointer, so whoever owns the child must call unsetChild() before destroying
  // it.
  child_ = &child;
  child_->set_parent(*this);
  // A new child takes on the current progress at once, so one set while the box is closed stays
  // hidden.
  child_->set_child_visible(progress_ > 0);
  queue_resize();
}

void RevealBox::unsetChild() {
  if (child_) child_->unparent();
  child_ = nullptr;
  queue_resize();
}

void RevealBox::setProgress(double p) {
  if (p == progress_) return;
  progress_ = p;
  if (child_) child_->set_child_visible(p > 0);
  queue_resize();
}

Gtk::SizeRequestMode RevealBox::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH; }

void RevealBox::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                              int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
  if (!child_ || progress_ <= 0) return;
  int mn = 0, nt = 0, b1 = 0, b2 = 0;
  child_->measure(orientation, forSize, mn, nt, b1, b2);
  // The width is passed through unscaled, so the child's lines do not rewrap while it opens.
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    minimum = mn;
    natural = nt;
    return;
  }
  // A child 200 high asks for 50 at 0.25 and for 204 when the spring overshoots to 1.02. Minimum
  // equals natural, so a parent cannot squeeze the box further.
  minimum = natural = static_cast<int>(std::lround(nt * progress_));
}

void RevealBox::size_allocate_vfunc(int width, int, int) {
  if (!child_ || progress_ <= 0) return;
  int mn = 0, nt = 0, b1 = 0, b2 = 0;
  child_->measure(Gtk::Orientation::VERTICAL, width, mn, nt, b1, b2);
  // The child keeps its full height and is cut at the box's edge while it grows.
  child_->size_allocate(Gtk::Allocation(0, 0, width, nt), -1);
}

void RevealBox::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  if (!child_ || progress_ <= 0) return;
  // Height may follow the overshoot, but opacity has to stay within 0 to 1.
  const double opacity = std::clamp(progress_, 0.0, 1.0);
  if (opacity < 1) gtk_snapshot_push_opacity(snapshot->gobj(), opacity);
  snapshot_child(*child_, snapshot);
  // Uses the same condition as the push, as pushes and pops on a snapshot must balance.
  if (opacity < 1) gtk_snapshot_pop(snapshot->gobj());
}

Chevron::Chevron() {
  set_from_icon_name(std::string(TL::iconFor("chevron.right")));
  set_pixel_size(11);
  add_css_class("tl-journey-chevron");
}

void Chevron::setDegrees(double degrees) {
  if (degrees == degrees_) return;
  degrees_ = degrees;
  queue_draw();
}

void Chevron::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  GtkSnapshot* s = snapshot->gobj();
  graphene_point_t centre = GRAPHENE_POINT_INIT(get_width() / 2.0f, get_height() / 2.0f);
  gtk_snapshot_save(s);
  // Rotation turns about the origin, so the origin is moved to the centre first and moved back
  // after turning; without this the symbol would swing around its top left corner.
  gtk_snapshot_translate(s, &centre);
  gtk_snapshot_rotate(s, static_cast<float>(degrees_));
  graphene_point_t back = GRAPHENE_POINT_INIT(-centre.x, -centre.y);
  gtk_snapshot_translate(s, &back);
  Gtk::Image::snapshot_vfunc(snapshot);
  gtk_snapshot_restore(s);
}

}  // namespace tv::ui
