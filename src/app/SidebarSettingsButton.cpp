// The whole rounded rectangle takes the click: the label box fills the button's width.
#include "app/SidebarSettingsButton.hpp"

#include "views/tl/Look.hpp"

namespace tv::app {

SidebarSettingsButton::SidebarSettingsButton(Selection& selection) : selection_(selection) {
  add_css_class("tl-plain");
  add_css_class("tl-settings-button");
  set_hexpand(true);
  content_.append(*ui::symbolImage(shell::kSettingsSymbol, 14));
  label_.set_text(std::string(shell::kSettingsButton));
  label_.set_xalign(0);
  label_.set_hexpand(true);
  content_.append(label_);
  set_child(content_);
  // The click only sets the selection; the tl-selected class follows through sync(), as it does
  // when a sidebar row changes the selection.
  signal_clicked().connect([this] { selection_.set(SidebarSection::settings); });
  follow_.follow(selection_.signalChanged());
  // The selection may already be on settings, and no change signal would tell of it.
  follow_.syncNow();
}

void SidebarSettingsButton::sync() {
  // An empty selection equals no section, so it clears the mark too.
  if (selection_.get() == SidebarSection::settings)
    add_css_class("tl-selected");
  else
    remove_css_class("tl-selected");
}

}  // namespace tv::app
