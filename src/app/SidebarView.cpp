// The sidebar reads the watchers, today's new hits and the selection; a row's click sets the
// selection, and the root view swaps the page from the main loop.
#include "app/SidebarView.hpp"

#include "platform/NumText.hpp"
#include "state/AppState.hpp"
#include "views/shell/model/SidebarModel.hpp"
#include "views/tl/Look.hpp"
#include "views/tl/model/Symbols.hpp"

namespace tv::app {

SidebarView::SidebarView(AppState& state, LoginControl& login, Selection& selection)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0), state_(state), selection_(selection), warning_(login),
      settings_(selection) {
  add_css_class("tl-sidebar");

  headerIcon_.set_from_icon_name(TL::appIconName);
  headerIcon_.set_pixel_size(26);
  headerTitle_.set_text(std::string(shell::kAppTitle));
  headerTitle_.add_css_class("tl-sidebar-title");
  headerTitle_.set_xalign(0);
  headerTitle_.set_hexpand(true);
  header_.add_css_class("tl-sidebar-header");
  header_.append(headerIcon_);
  header_.append(headerTitle_);
  append(header_);

  list_.add_css_class("navigation-sidebar");
  list_.set_selection_mode(Gtk::SelectionMode::SINGLE);
  buildRows();
  list_.signal_row_selected().connect(sigc::mem_fun(*this, &SidebarView::onRowSelected));
  scroll_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroll_.set_vexpand(true);
  scroll_.set_child(list_);
  append(scroll_);

  footer_.add_css_class("tl-sidebar-footer");
  footer_.append(warning_);
  footer_.append(settings_);
  append(footer_);

  follow_.follow(state_.signalSearches()).follow(state_.signalMatches()).follow(selection_.signalChanged());
  // The first fill, since the signals report later changes only.
  follow_.syncNow();
}

// Rows and specs are paired by index: 0 is the dashboard, 1 the watchers, 2 the hits, and sync()
// and onRowSelected() rely on the same order. sidebarRows() must therefore give at least as many
// entries as rows_ holds.
void SidebarView::buildRows() {
  auto specs = shell::sidebarRows();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    Row& r = rows_[i];
    r.box.add_css_class("tl-sidebar-row");
    r.box.append(*ui::symbolImage(specs[i].symbol, 16));
    r.text.set_text(std::string(specs[i].text));
    r.text.set_xalign(0);
    r.text.set_hexpand(true);
    r.box.append(r.text);
    r.badge.add_css_class("tl-sidebar-badge");
    r.badge.set_valign(Gtk::Align::CENTER);
    r.box.append(r.badge);
    r.row.set_child(r.box);
    list_.append(r.row);
  }
  // sync() does not touch this badge, so hiding it once is enough.
  rows_[0].badge.set_visible(false);  // the dashboard row has no badge
  rows_[2].badge.add_css_class("tl-sidebar-badge-new");
}

void SidebarView::sync() {
  const std::int64_t watchers = shell::watchersBadge(state_.searches());
  rows_[1].badge.set_text(num::toText(watchers));
  // A count of 0 shows no badge, as sidebars do.
  rows_[1].badge.set_visible(watchers > 0);
  // The hits badge arrives as finished text, and an empty text is what hides it.
  const std::string fresh = shell::hitsBadge(state_.newToday());
  rows_[2].badge.set_text(fresh);
  rows_[2].badge.set_visible(!fresh.empty());

  // Selecting a row from code emits the same signal as a click. While the flag is up
  // onRowSelected() ignores it, so the highlight follows the selection without writing back to it.
  syncing_ = true;
  auto lit = shell::highlightedRow(selection_.get());
  if (lit)
    list_.select_row(rows_[*lit].row);
  else
    list_.unselect_all();
  syncing_ = false;
}

// The list also reports a null row when its highlight is cleared; that leaves the selection as it
// is.
void SidebarView::onRowSelected(Gtk::ListBoxRow* row) {
  if (syncing_ || !row) return;
  auto specs = shell::sidebarRows();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Rows are members of rows_, so their addresses identify them and the index leads to the
    // section. Setting the section already chosen emits nothing.
    if (&rows_[i].row == row) selection_.set(specs[i].section);
  }
}

}  // namespace tv::app
