// Our own buttons rather than a menu model: a GTK menu shows no icons, and only our rows can draw
// the delete entry in the danger colour.
#include "views/watchers/WatcherActionMenu.hpp"

#include "platform/ui/QuietTooltip.hpp"
#include "views/tl/model/Symbols.hpp"

namespace tv::ui {

// Builds four buttons once and from then on rewrites them in place. The constructor asks
// watcherMenu for entries of a default Search, taking from them only the order, the actions and
// the divider's position; texts, symbols and the destructive look arrive with setEntries, so that
// has to run before the popover is worth showing. A click closes the popover first and then emits
// the action its Item holds.
WatcherActionMenu::WatcherActionMenu() {
  add_css_class("tl-watcher-menu");
  set_icon_name(std::string(TL::iconFor("ellipsis")));
  set_has_frame(false);
  set_valign(Gtk::Align::CENTER);
  set_tooltip_text("Handlinger");

  popover_.add_css_class("tl-watcher-menu-popover");
  popover_.set_has_arrow(false);
  list_.add_css_class("tl-menu-list");
  const auto entries = watcherMenu(Search{});
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& it = items_[i];
    it.action = entries[i].action;
    it.button.add_css_class("tl-menu-item");
    it.button.set_has_frame(false);
    it.image.set_pixel_size(14);
    it.text.set_xalign(0);
    it.row.append(it.image);
    it.row.append(it.text);
    it.button.set_child(it.row);
    // Captures the index, not the action: setEntries may replace the action later, and the click
    // must emit the current one.
    it.button.signal_clicked().connect([this, i] {
      popover_.popdown();
      chosen_.emit(items_[i].action);
    });
    if (entries[i].dividerBefore) {
      divider_.add_css_class("tl-menu-divider");
      list_.append(divider_);
    }
    list_.append(it.button);
  }
  popover_.set_child(list_);
  set_popover(popover_);
  quietTooltipWhileOpen(*this, popover_);
}

// Entries match buttons by position. dividerBefore is not read here, so the divider stays where
// the constructor put it, and new entries must keep that place.
void WatcherActionMenu::setEntries(const std::array<WatcherMenuEntry, 4>& entries) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Item& it = items_[i];
    const WatcherMenuEntry& e = entries[i];
    it.action = e.action;
    if (it.text.get_text().raw() != e.text) it.text.set_text(Glib::ustring(std::string(e.text)));
    const std::string icon(TL::iconFor(e.symbol));
    if (it.image.get_icon_name().raw() != icon) it.image.set_from_icon_name(icon);
    if (e.destructive) {
      it.button.add_css_class("tl-destructive");
    } else {
      it.button.remove_css_class("tl-destructive");
    }
  }
}

bool WatcherActionMenu::open() const { return popover_.get_visible(); }

// An action that no item holds yields the first item, so the returned reference is valid in either
// case.
WatcherActionMenu::Item& WatcherActionMenu::find(WatcherAction a) {
  for (auto& it : items_)
    if (it.action == a) return it;
  return items_.front();
}

Gtk::Button& WatcherActionMenu::item(WatcherAction a) { return find(a).button; }
Gtk::Label& WatcherActionMenu::itemText(WatcherAction a) { return find(a).text; }
Gtk::Image& WatcherActionMenu::itemImage(WatcherAction a) { return find(a).image; }

}  // namespace tv::ui
