// The dot's pulse is a CSS animation (tl-pulse), so nothing here runs on a timer; under reduce
// motion the stylesheet holds the dot at the pulse's low opacity.
#include "views/activity/ActivityStripView.hpp"

#include "engine/Worker.hpp"

namespace tv::ui {

ActivityStripView::ActivityStripView(Worker& worker) : Gtk::Box(Gtk::Orientation::VERTICAL, 9), worker_(worker) {
  add_css_class("tl-activity-strip");

  dot_.add_css_class("tl-activity-dot");
  dot_.set_size_request(8, 8);
  dot_.set_valign(Gtk::Align::CENTER);
  dot_.set_halign(Gtk::Align::START);
  status_.add_css_class("tl-activity-status");
  status_.set_xalign(0);
  status_.set_ellipsize(Pango::EllipsizeMode::END);
  space_.set_hexpand(true);
  count_.add_css_class("tl-activity-count");
  row_.append(dot_);
  row_.append(status_);
  row_.append(space_);
  row_.append(count_);
  append(row_);

  bar_.add_css_class("tl-activity-bar");
  append(bar_);

  follow_.follow(worker_.signalStatusText())
      .follow(worker_.signalLookupDone())
      .follow(worker_.signalLookupTotal())
      .follow(worker_.signalRotationTotal());
  follow_.syncNow();
}

void ActivityStripView::sync() {
  content_ = ActivityStrip::content(
      {worker_.statusText(), worker_.lookupDone(), worker_.lookupTotal(), worker_.rotationTotal()});
  if (status_.get_text().raw() != content_.status) status_.set_text(content_.status);
  count_.set_visible(content_.count.has_value());
  if (content_.count && count_.get_text().raw() != *content_.count) count_.set_text(*content_.count);
  if (bar_.get_fraction() != content_.fraction) bar_.set_fraction(content_.fraction);
}

}  // namespace tv::ui
