// HitsFilterBar: the row above the hits: the watcher picker ("Alle overvåkere" and every watcher),
// the journey order as a segmented control, "Kort:" with the card-order picker, "Skjul utsolgte",
// and at the trailing edge the hit count and "Tøm treff". Where the bar is too narrow, the controls
// from "Kort:" on wrap together onto a line of their own, so no text is cut. The bar only shows the
// page's view state and reports what the user picks; the page writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/label.h>
#include <gtkmm/stringlist.h>
#include <gtkmm/togglebutton.h>
#include <sigc++/signal.h>

#include "platform/ui/Clamp.hpp"
#include "platform/ui/WidthCap.hpp"
#include "platform/ui/WrapBox.hpp"
#include "views/hits/model/HitsPageTexts.hpp"
#include "views/hits/model/HitsViewState.hpp"

namespace tv::ui {

class HitsFilterBar : public WrapBox {
public:
  HitsFilterBar();

  // Shows the choices, the view state, the count and whether clearing is possible. The watcher
  // list is refilled only when its rows changed, keeping the chosen row; a chosen watcher that is
  // gone leaves no row selected.
  void sync(const std::vector<HitsPage::WatcherChoice>& choices, const HitsPage::ViewState& view,
            std::size_t count, bool canClear);

  // What the user picked (never emitted by a sync).
  sigc::signal<void(std::optional<std::int64_t>)>& signalWatcherChosen() { return watcherChosen_; }
  sigc::signal<void(HitsPage::SortOrder)>& signalSortOrder() { return sortOrder_; }
  sigc::signal<void(HitsPage::CardOrder)>& signalCardOrder() { return cardOrder_; }
  sigc::signal<void(bool)>& signalHideSoldOut() { return hideSoldOut_; }
  sigc::signal<void()>& signalClear() { return clear_; }

  Gtk::DropDown& watcherPicker() { return watchers_; }
  const std::vector<HitsPage::WatcherChoice>& watcherChoices() const { return choices_; }
  Gtk::ToggleButton& sortButton(HitsPage::SortOrder order) { return sortButtons_[static_cast<int>(order)]; }
  Gtk::Widget& sortControl() { return sortClamp_; }
  Gtk::Box& cardOrderRow() { return cardRow_; }
  Gtk::DropDown& cardOrderPicker() { return cardPicker_; }
  Gtk::CheckButton& hideSoldOutCheck() { return hideSoldOutCheck_; }
  Gtk::Label& count() { return count_; }
  Gtk::Button& clearButton() { return clearButton_; }
  // "Kort:" to "Tøm treff": the part that wraps as one.
  WrapBox& trailingGroup() { return trailing_; }

private:
  void buildWatcherPicker();
  void buildSortControl();
  void buildCardOrder();

  WidthCap watcherCap_{220};
  Gtk::DropDown watchers_;
  Glib::RefPtr<Gtk::StringList> watcherRows_;
  std::vector<HitsPage::WatcherChoice> choices_;
  Clamp sortClamp_{320};
  Gtk::Box sortControl_{Gtk::Orientation::HORIZONTAL, 0};
  Gtk::ToggleButton sortButtons_[3];
  WrapBox trailing_;
  Gtk::Box cardRow_{Gtk::Orientation::HORIZONTAL, 5};
  Gtk::Label cardLabel_;
  Gtk::DropDown cardPicker_;
  Gtk::CheckButton hideSoldOutCheck_;
  Gtk::Box spacer_;
  Gtk::Label count_;
  Gtk::Button clearButton_;
  bool syncing_ = false;

  sigc::signal<void(std::optional<std::int64_t>)> watcherChosen_;
  sigc::signal<void(HitsPage::SortOrder)> sortOrder_;
  sigc::signal<void(HitsPage::CardOrder)> cardOrder_;
  sigc::signal<void(bool)> hideSoldOut_;
  sigc::signal<void()> clear_;
};

}  // namespace tv::ui
