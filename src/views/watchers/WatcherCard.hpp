// WatcherCard: one watcher on the watchers page: name and airline tag, route line, date lines,
// cabin badge, check status, hit badge, the enable switch and the "…" menu. Dimmed while paused;
// a 1-point accent ring while the pointer is over it. The switch and the menu's "Pause"/"Start"
// write the store and reload; editing, renaming and deleting are asked of the page, which owns
// those dialogs, so that a reload that removes the card closes none of them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/switch.h>

#include "models/Date.hpp"
#include "models/Records.hpp"
#include "views/tl/TLBadge.hpp"
#include "views/watchers/FixedWidth.hpp"
#include "views/watchers/WatcherActionMenu.hpp"
#include "views/watchers/model/WatcherCardTexts.hpp"

namespace tv {
class AppState;
}

namespace tv::ui {

class WatcherCard : public Gtk::Overlay {
public:
  explicit WatcherCard(AppState& state);
  ~WatcherCard() override;

  // The watcher as of the last reload, its hit count and the moment to age its check against.
  // Idempotent; never writes the store.
  void sync(const Search& search, const std::map<std::int64_t, std::int64_t>& matchCounts, Date now);
  const Search& search() const { return search_; }
  const WatcherCardTexts& texts() const { return texts_; }

  // Edit, rename and delete, for the page to present (toggle is the card's own).
  sigc::signal<void(WatcherAction, const Search&)>& signalAsk() { return ask_; }

  bool hovering() const { return hovering_; }

  // The parts a scene reads and drives.
  Gtk::Box& card() { return card_; }
  Gtk::Box& ring() { return ring_; }
  Gtk::Label& nameLabel() { return name_; }
  Gtk::Label& tagLabel() { return tag_; }
  Gtk::Label& routeLabel() { return route_; }
  Gtk::Label& outboundLabel() { return outbound_; }
  Gtk::Label& returnLabel() { return return_; }
  TLBadge& cabinBadge() { return cabins_; }
  Gtk::Label& statusLabel() { return status_; }
  TLBadge& hitBadge() { return hits_; }
  Gtk::Switch& enableSwitch() { return switch_; }
  WatcherActionMenu& menu() { return menu_; }

private:
  void build();
  void hover(bool on);
  void onSwitchFlipped();
  void onChosen(WatcherAction a);
  void toggle();
  void showStoredFlag();

  AppState& state_;
  Search search_;
  WatcherCardTexts texts_;
  bool hovering_ = false;
  bool syncing_ = false;

  Gtk::Box card_{Gtk::Orientation::HORIZONTAL, 18};
  Gtk::Box ring_;
  Gtk::Box nameBlock_{Gtk::Orientation::VERTICAL, 3};
  Gtk::Box nameRow_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Label name_;
  Gtk::Label tag_;
  Gtk::Label route_;
  FixedWidth nameWidth_{230, nameBlock_};
  Gtk::Box dateBlock_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Label outbound_;
  Gtk::Label return_;
  FixedWidth dateWidth_{150, dateBlock_};
  TLBadge cabins_;
  Gtk::Box space_;
  Gtk::Label status_;
  TLBadge hits_;
  Gtk::Switch switch_;
  WatcherActionMenu menu_;
  sigc::signal<void(WatcherAction, const Search&)> ask_;
  sigc::connection enter_, leave_;
};

}  // namespace tv::ui
