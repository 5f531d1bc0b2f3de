// Dashes in the foreground colour at 0.15; notches in the desktop style's own window background
// (not the palette's window colour) with a faint inner ring, drawn over the strip's ends.
#include "views/search/PerforationDivider.hpp"

#include <gtkmm/snapshot.h>
#include <gtkmm/stylecontext.h>

#include "views/search/model/DividerRules.hpp"

namespace tv::ui {

namespace {

// Multiplies the colour's own alpha instead of replacing it: a foreground already at 0.5 gives
// dashes at 0.5 × 0.15 = 0.075.
GdkRGBA withAlpha(Gdk::RGBA c, double factor) {
  return GdkRGBA{static_cast<float>(c.get_red()), static_cast<float>(c.get_green()), static_cast<float>(c.get_blue()),
                 static_cast<float>(c.get_alpha() * factor)};
}

}  // namespace

PerforationDivider::PerforationDivider() : Glib::ObjectBase("TLPerforationDivider") {
  add_css_class("tl-divider");
  set_hexpand(true);
  // Each notch is centred on an end of the strip, so clipping to the widget would cut off its
  // outer half.
  set_overflow(Gtk::Overflow::VISIBLE);
}

int PerforationDivider::dashCount() const { return Divider::dashCount(get_width()); }

// The height does not depend on the width, which is why measure_vfunc can ignore its for-size
// argument.
Gtk::SizeRequestMode PerforationDivider::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::CONSTANT_SIZE; }

void PerforationDivider::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural, int& minimum_baseline,
                                       int& natural_baseline) const {
  // -1 tells GTK that the widget has no baseline to align on.
  minimum_baseline = natural_baseline = -1;
  if (orientation == Gtk::Orientation::VERTICAL) {
    minimum = natural = static_cast<int>(Divider::height);
  } else {
    // Asking for no width keeps the divider from widening its parent; the real width comes from
    // the allocation.
    minimum = natural = 0;
  }
}

void PerforationDivider::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  GtkSnapshot* s = snapshot->gobj();
  const double w = get_width();
  // The style context is deprecated in GTK 4, and the macros silence the warnings for these calls
  // only.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  auto style = get_style_context();
  Gdk::RGBA fg = style->get_color();
  Gdk::RGBA bg;
  // Opaque white stands in when the style defines no colour of that name.
  if (!style->lookup_color("window_bg_color", bg)) bg.set_rgba(1, 1, 1, 1);
  G_GNUC_END_IGNORE_DEPRECATIONS

  // The row lies along the strip's top edge; the notches are centred on it.
  const float rowY = 0;
  GdkRGBA dash = withAlpha(fg, 0.15);
  for (double x : Divider::dashLefts(w)) {
    graphene_rect_t r = GRAPHENE_RECT_INIT(static_cast<float>(x), rowY, static_cast<float>(Divider::dashWidth),
                                           static_cast<float>(Divider::dashHeight));
    GskRoundedRect capsule;
    // A radius of half the height rounds the ends to semicircles. The colour node itself is a
    // plain rectangle, so the clip gives it the shape, and each push needs its pop.
    gsk_rounded_rect_init_from_rect(&capsule, &r, static_cast<float>(Divider::dashHeight / 2));
    gtk_snapshot_push_rounded_clip(s, &capsule);
    gtk_snapshot_append_color(s, &dash, &r);
    gtk_snapshot_pop(s);
  }

  const float d = static_cast<float>(Divider::notchDiameter);
  // The notch centre lies half a dash height below the top edge, on the dashes' middle line, so a
  // notch taller than a dash also reaches above the widget.
  const float cy = rowY + static_cast<float>(Divider::dashHeight / 2);
  GdkRGBA fill = withAlpha(bg, 1.0);
  GdkRGBA ring = withAlpha(fg, 0.08);
  // Runs after the dashes so that the fill covers those under a notch. At width 300 the centres
  // are x = 0 and x = 300.
  for (float cx : {0.0f, static_cast<float>(w)}) {
    graphene_rect_t r = GRAPHENE_RECT_INIT(cx - d / 2, cy - d / 2, d, d);
    GskRoundedRect circle;
    gsk_rounded_rect_init_from_rect(&circle, &r, d / 2);
    gtk_snapshot_push_rounded_clip(s, &circle);
    gtk_snapshot_append_color(s, &fill, &r);
    gtk_snapshot_pop(s);
    const float widths[4] = {1, 1, 1, 1};
    const GdkRGBA colors[4] = {ring, ring, ring, ring};
    // The border is drawn inward from the circle's outline and after the fill, so the faint ring
    // tints the notch's own edge.
    gtk_snapshot_append_border(s, &circle, widths, colors);
  }
}

}  // namespace tv::ui
