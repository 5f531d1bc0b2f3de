// Sizes in CSS (the settings section of the stylesheet); these widgets only arrange their parts.
#include "views/settings/SettingsRows.hpp"

namespace tv::ui {

// Builds the settings page's rows from nested boxes: a section stacks its title over a card, and
// add() fills the card from top to bottom in call order. In a switch row, a flip of the switch
// travels from its active property to signalChanged(), while setActive() brings in outside state
// and mutes that path with syncing_.
SettingsSection::SettingsSection(std::string_view title) : Gtk::Box(Gtk::Orientation::VERTICAL, 8) {
  title_.set_text(std::string(title));
  title_.add_css_class("tl-settings-section-title");
  title_.set_xalign(0);
  title_.set_margin_start(4);
  card_.add_css_class("tl-card");
  card_.add_css_class("tl-settings-card");
  append(title_);
  append(card_);
}

// The card does not take over a row that is a plain member, so the caller must keep it alive while
// it is shown.
void SettingsSection::add(Gtk::Widget& row) { card_.append(row); }

SettingsRow::SettingsRow() : Gtk::Box(Gtk::Orientation::HORIZONTAL, 12) { add_css_class("tl-settings-row"); }

// The spacer is managed, so the row owns it once appended.
void SettingsRow::addSpace() {
  auto* space = Gtk::make_managed<Gtk::Box>();
  space->set_hexpand(true);
  append(*space);
}

SettingsDivider::SettingsDivider() : Gtk::Separator(Gtk::Orientation::HORIZONTAL) {
  set_margin_start(16);
  set_margin_end(16);
}

SwitchRow::SwitchRow(std::string_view title, std::string_view description) {
  title_.set_text(std::string(title));
  title_.add_css_class("tl-settings-row-title");
  title_.set_xalign(0);
  description_.set_text(std::string(description));
  description_.add_css_class("tl-caption-text");
  description_.add_css_class("tl-secondary");
  description_.set_xalign(0);
  description_.set_wrap(true);
  description_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  // Wrap at the row's width, at the height the wrapped lines need.
  description_.set_max_width_chars(1);
  texts_.set_hexpand(true);
  texts_.set_valign(Gtk::Align::CENTER);
  texts_.append(title_);
  texts_.append(description_);
  switch_.set_valign(Gtk::Align::CENTER);
  // No visible label: the title names the switch for assistive technologies.
  Glib::Value<Glib::ustring> name;
  name.init(Glib::Value<Glib::ustring>::value_type());
  name.set(std::string(title));
  switch_.update_property(Gtk::Accessible::Property::LABEL, name);
  append(texts_);
  append(switch_);
  // Watching the property catches every way of flipping the switch, setActive() included, hence
  // the guard.
  switch_.property_active().signal_changed().connect([this] {
    if (!syncing_) changed_.emit(switch_.get_active());
  });
}

void SwitchRow::setActive(bool on) {
  if (switch_.get_active() == on) return;
  // The property reports its change inside set_active(), so the flag must be up before that call
  // and down after it.
  syncing_ = true;
  switch_.set_active(on);
  syncing_ = false;
}

}  // namespace tv::ui
