// The pickers are GTK drop-downs, the segmented control a linked row of grouped toggle buttons.
// A sync sets every control from the view state with its signals muted, so what the bar emits is
// always the user's own choice.
#include "views/hits/HitsFilterBar.hpp"

#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/stringobject.h>

#include "platform/ui/QuietTooltip.hpp"
#include "views/hits/InPlace.hpp"

namespace tv::ui {

namespace {

// sortClamp_ is built with the same 320 in the header, so a new width has to be set in both
// places.
constexpr int kSortControlWidth = 320;
constexpr int kItemSpacing = 12;
constexpr int kLineSpacing = 10;

// Rows as plain labels; `ellipsize` for the picker's own button, whose width is bounded.
Glib::RefPtr<Gtk::SignalListItemFactory> labelFactory(bool ellipsize) {
  auto f = Gtk::SignalListItemFactory::create();
  // A list item is set up once and may then be bound to one row after another, so setup only
  // builds the label and bind fills in the text.
  f->signal_setup().connect([ellipsize](const Glib::RefPtr<Gtk::ListItem>& item) {
    auto* l = Gtk::make_managed<Gtk::Label>();
    l->set_xalign(0);
    if (ellipsize) l->set_ellipsize(Pango::EllipsizeMode::END);
    item->set_child(*l);
  });
  f->signal_bind().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
    auto* l = dynamic_cast<Gtk::Label*>(item->get_child());
    auto s = std::dynamic_pointer_cast<Gtk::StringObject>(item->get_item());
    if (l && s) l->set_text(s->get_string());
  });
  return f;
}

// Keeps the order of `choices`, because the picker reports a row number and its handler looks the
// watcher up in choices_ by that number.
std::vector<Glib::ustring> labelsOf(const std::vector<HitsPage::WatcherChoice>& choices) {
  std::vector<Glib::ustring> out;
  out.reserve(choices.size());
  for (const auto& c : choices) out.emplace_back(c.label);
  return out;
}

}  // namespace

HitsFilterBar::HitsFilterBar() : WrapBox(kItemSpacing, kLineSpacing), trailing_(kItemSpacing, kLineSpacing) {
  add_css_class("tl-filter-bar");
  buildWatcherPicker();
  buildSortControl();
  buildCardOrder();

  hideSoldOutCheck_.set_label(std::string(HitsPage::kHideSoldOut));
  hideSoldOutCheck_.add_css_class("tl-hide-soldout");
  hideSoldOutCheck_.signal_toggled().connect([this] {
    if (!syncing_) hideSoldOut_.emit(hideSoldOutCheck_.get_active());
  });

  spacer_.set_hexpand(true);
  count_.add_css_class("tl-hits-count");
  clearButton_.set_label(std::string(HitsPage::kClear));
  clearButton_.add_css_class("tl-small-button");
  clearButton_.signal_clicked().connect([this] { clear_.emit(); });

  for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&cardRow_, &hideSoldOutCheck_, &spacer_, &count_,
                                                            &clearButton_}) {
    w->set_valign(Gtk::Align::CENTER);
    trailing_.append(*w);
  }
  // Expanding, the group fills the rest of its line, so the spacer keeps the count and the button
  // at the trailing edge on the bar's first line and on a line of their own alike.
  trailing_.set_hexpand(true);
  for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&watcherCap_, &sortClamp_, &trailing_}) {
    w->set_valign(Gtk::Align::CENTER);
    append(*w);
  }
}

void HitsFilterBar::buildWatcherPicker() {
  watcherRows_ = Gtk::StringList::create({});
  watchers_.set_model(watcherRows_);
  watchers_.set_factory(labelFactory(true));
  watchers_.set_list_factory(labelFactory(false));
  watchers_.add_css_class("tl-watcher-picker");
  watchers_.property_selected().signal_changed().connect([this] {
    if (syncing_) return;
    // With nothing selected the row is GTK_INVALID_LIST_POSITION, the largest guint, which fails
    // the range check, so nothing is emitted.
    const guint row = watchers_.get_selected();
    if (row < choices_.size()) watcherChosen_.emit(choices_[row].id);
  });
  watcherCap_.setChild(&watchers_);
}

void HitsFilterBar::buildSortControl() {
  sortControl_.add_css_class("linked");
  sortControl_.add_css_class("tl-sort-control");
  sortControl_.set_homogeneous(true);
  // Exactly 320 wide: the clamp caps the natural width, the request sets the least.
  sortClamp_.set_size_request(kSortControlWidth, -1);
  sortClamp_.setChild(&sortControl_);
  // sortButton() indexes an array of three by the order's integer value, so each case needs a
  // value from 0 to 2, and a fourth order needs a larger array.
  for (HitsPage::SortOrder order : HitsPage::SortOrder::allCases) {
    Gtk::ToggleButton& b = sortButton(order);
    auto* label = Gtk::make_managed<Gtk::Label>(std::string(order.rawValue()));
    label->set_ellipsize(Pango::EllipsizeMode::END);
    b.set_child(*label);
    // The others join the region button's group, so GTK switches off the old choice when a new one
    // is pressed; the region button is not grouped with itself.
    if (order != HitsPage::SortOrder::region) b.set_group(sortButton(HitsPage::SortOrder::region));
    b.signal_toggled().connect([this, order] {
      // One pick toggles two buttons, the old one off and the new one on. The get_active() test
      // lets only the new one report, so the page hears one order per pick.
      if (!syncing_ && sortButton(order).get_active()) sortOrder_.emit(order);
    });
    sortControl_.append(b);
  }
}

void HitsFilterBar::buildCardOrder() {
  cardLabel_.set_text(std::string(HitsPage::kCardOrderLabel));
  cardLabel_.add_css_class("tl-card-order-label");
  std::vector<Glib::ustring> rows;
  // Rows follow allCases, so row 1 stands for allCases[1]. sync() uses the order's integer value
  // as the row, so those values must count up from 0 in the same order.
  for (HitsPage::CardOrder o : HitsPage::CardOrder::allCases) rows.emplace_back(std::string(o.rawValue()));
  // The model is set before the handler is connected: a drop-down selects its first row by itself
  // when it gets a model, and that is no user choice.
  cardPicker_.set_model(Gtk::StringList::create(rows));
  cardPicker_.set_factory(labelFactory(false));
  cardPicker_.property_selected().signal_changed().connect([this] {
    if (syncing_) return;
    const guint row = cardPicker_.get_selected();
    if (row < HitsPage::CardOrder::allCases.size()) cardOrder_.emit(HitsPage::CardOrder::allCases[row]);
  });
  cardRow_.set_tooltip_text(std::string(HitsPage::kCardOrderHelp));
  if (Gtk::Popover* list = ownPopover(cardPicker_)) quietTooltipWhileOpen(cardRow_, *list);
  cardLabel_.set_valign(Gtk::Align::CENTER);
  cardPicker_.set_valign(Gtk::Align::CENTER);
  cardRow_.append(cardLabel_);
  cardRow_.append(cardPicker_);
}

void HitsFilterBar::sync(const std::vector<HitsPage::WatcherChoice>& choices, const HitsPage::ViewState& view,
                         std::size_t count, bool canClear) {
  // The setters below run the changed and toggled handlers before they return, so the flag has to
  // stay up until the last of them is done.
  syncing_ = true;
  if (choices != choices_) {
    // The splice swaps all rows at once and can move the selection, so the wanted row is worked
    // out again below from the filter. choices_ is updated along with the rows, so that a later
    // pick finds the right id.
    watcherRows_->splice(0, watcherRows_->get_n_items(), labelsOf(choices));
    choices_ = choices;
  }
  auto row = HitsPage::selectedWatcherRow(choices_, view.watcherFilter);
  const guint want = row ? static_cast<guint>(*row) : GTK_INVALID_LIST_POSITION;
  if (watchers_.get_selected() != want) watchers_.set_selected(want);

  Gtk::ToggleButton& sort = sortButton(view.sortOrder);
  // Only the wanted button is switched on; the group switches the former one off.
  if (!sort.get_active()) sort.set_active(true);
  const guint card = static_cast<guint>(static_cast<int>(view.cardOrder));
  if (cardPicker_.get_selected() != card) cardPicker_.set_selected(card);
  if (hideSoldOutCheck_.get_active() != view.hideSoldOut) hideSoldOutCheck_.set_active(view.hideSoldOut);

  setText(count_, HitsPage::countText(count));
  if (clearButton_.get_sensitive() != canClear) clearButton_.set_sensitive(canClear);
  syncing_ = false;
}

}  // namespace tv::ui
