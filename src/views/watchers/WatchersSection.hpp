// WatchersSection: the watchers page's column: the "N aktive" pill and "Sjekk alle nå", the activity
// strip while a pass runs, one card per watcher in id order (or the empty text), and the last-check
// strip once a pass was recorded. Follows the application state and the worker; writes nothing
// itself.
#pragma once

#include <cstdint>
#include <memory>

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include "platform/ui/Follower.hpp"
#include "platform/ui/KeyedChildren.hpp"
#include "views/activity/ActivityStripView.hpp"
#include "views/activity/LastCheckStripView.hpp"
#include "views/activity/StripTransition.hpp"
#include "views/watchers/WatcherCard.hpp"
#include "views/watchers/model/WatchersSectionModel.hpp"

namespace tv {
class AppState;
class Worker;
}  // namespace tv

namespace tv::ui {

class WatcherDialogs;

class WatchersSection : public Gtk::Box {
public:
  // The cards' edit, rename and delete go to `dialogs`, which the page owns.
  WatchersSection(AppState& state, Worker& worker, WatcherDialogs& dialogs);

  // Brings every part up to the state and the worker (idempotent; the follower calls it).
  void sync();
  const WatchersSectionState& sectionState() const { return state_; }

  // The parts a scene reads and drives.
  Gtk::Label& enabledPill() { return pill_; }
  Gtk::Button& checkAllButton() { return checkAll_; }
  StripTransition& activityPlace() { return activity_; }
  // The activity strip while one is shown (entering, shown or leaving).
  ActivityStripView* activityStrip() const;
  Gtk::Box& emptyState() { return empty_; }
  Gtk::Label& emptyText() { return emptyText_; }
  Gtk::Box& list() { return list_; }
  WatcherCard* card(std::int64_t id) const { return cards_.find(id); }
  std::size_t cardCount() const { return cards_.size(); }
  // The last-check strip once a summary is stored.
  LastCheckStripView* lastCheckStrip() const { return lastCheck_.get(); }

private:
  void build();
  void syncLastCheck();

  AppState& app_;
  Worker& worker_;
  WatcherDialogs& dialogs_;
  WatchersSectionState state_;

  Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Label pill_;
  Gtk::Box headerSpace_;
  Gtk::Button checkAll_;
  Gtk::Box checkAllLabel_{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::Label checkAllText_{"Sjekk alle nå"};
  StripTransition activity_;
  Gtk::Box empty_{Gtk::Orientation::VERTICAL, 6};
  Gtk::Label emptyText_;
  Gtk::Box list_{Gtk::Orientation::VERTICAL, 10};
  KeyedChildren<std::int64_t, WatcherCard> cards_{list_};
  std::unique_ptr<LastCheckStripView> lastCheck_;
  Follower follow_{[this] { sync(); }};
};

}  // namespace tv::ui
