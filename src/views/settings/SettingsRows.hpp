// The settings page's building blocks: a titled section around a card, a padded row, the inset
// divider, and a switch row with its title and description.
#pragma once

#include <string_view>

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>
#include <gtkmm/switch.h>

namespace tv::ui {

// A section: its title in small capitals over a card whose rows stack without spacing.
class SettingsSection : public Gtk::Box {
public:
  explicit SettingsSection(std::string_view title);
  // Appends a row (or a divider) to the card.
  void add(Gtk::Widget& row);
  Gtk::Label& title() { return title_; }
  Gtk::Box& card() { return card_; }

private:
  Gtk::Label title_;
  Gtk::Box card_{Gtk::Orientation::VERTICAL, 0};
};

// One padded row of a card: its parts side by side, centred vertically, 12 points apart.
class SettingsRow : public Gtk::Box {
public:
  SettingsRow();
  // A flexible space that pushes the parts after it to the trailing edge.
  void addSpace();
};

// The separator line, inset 16 points on either side.
class SettingsDivider : public Gtk::Separator {
public:
  SettingsDivider();
};

// A row of a title and a description, a flexible space and a switch without a visible label. The
// signal reports the user's changes only; setActive() from the state is no change.
class SwitchRow : public SettingsRow {
public:
  SwitchRow(std::string_view title, std::string_view description);
  void setActive(bool on);
  Gtk::Switch& toggle() { return switch_; }
  Gtk::Label& title() { return title_; }
  Gtk::Label& description() { return description_; }
  sigc::signal<void(bool)>& signalChanged() { return changed_; }

private:
  Gtk::Box texts_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Label title_;
  Gtk::Label description_;
  Gtk::Switch switch_;
  bool syncing_ = false;
  sigc::signal<void(bool)> changed_;
};

}  // namespace tv::ui
