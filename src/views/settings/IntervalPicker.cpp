// Grouped toggle buttons: a click selects one and clears the others; a click on the selected one
// changes nothing, and only the state can leave none selected.
#include "views/settings/IntervalPicker.hpp"

namespace tv::ui {

IntervalPicker::IntervalPicker() : Gtk::Box(Gtk::Orientation::HORIZONTAL, 0) {
  add_css_class("linked");
  add_css_class("tl-interval-picker");
  set_homogeneous(true);
  set_size_request(SettingsPage::kPickerWidth, -1);
  set_valign(Gtk::Align::CENTER);
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    auto& b = segments_[i];
    b.set_label(SettingsPage::intervalLabel(SettingsPage::kIntervals[i]));
    b.add_css_class("tl-tnum");
    if (i > 0) b.set_group(segments_[0]);
    b.signal_toggled().connect([this, i] {
      if (!syncing_ && segments_[i].get_active()) chosen_.emit(i);
    });
    append(b);
  }
}

void IntervalPicker::setSelected(std::optional<std::size_t> segment) {
  if (selected() == segment) return;
  syncing_ = true;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (segment != i) segments_[i].set_active(false);
  }
  if (segment) segments_[*segment].set_active(true);
  syncing_ = false;
}

std::optional<std::size_t> IntervalPicker::selected() const {
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    if (segments_[i].get_active()) return i;
  }
  return std::nullopt;
}

}  // namespace tv::ui
