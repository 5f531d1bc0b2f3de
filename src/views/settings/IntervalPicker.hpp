// IntervalPicker: the segmented picker of the minutes between passes (5 min, 10 min, 30 min). No
// segment shows selected while the interval in use is none of them. The signal reports the user's
// choices only; setSelected() from the state is no choice.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <gtkmm/box.h>
#include <gtkmm/togglebutton.h>

#include "views/settings/model/SettingsPageModel.hpp"

namespace tv::ui {

class IntervalPicker : public Gtk::Box {
public:
  IntervalPicker();
  void setSelected(std::optional<std::size_t> segment);
  std::optional<std::size_t> selected() const;
  Gtk::ToggleButton& segment(std::size_t i) { return segments_[i]; }
  // The index of the segment the user chose.
  sigc::signal<void(std::size_t)>& signalChosen() { return chosen_; }

private:
  std::array<Gtk::ToggleButton, SettingsPage::kIntervals.size()> segments_;
  bool syncing_ = false;
  sigc::signal<void(std::size_t)> chosen_;
};

}  // namespace tv::ui
