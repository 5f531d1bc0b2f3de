// HitsPageView: the page "Treff": a scroll view whose column (at most 1000 wide, centred) holds the
// filter bar and then the empty state, the journeys under region headings, or one flat list of
// journeys. It follows the application state (a reload updates the journeys in place, keyed by
// journey id), refreshes the shared hits each time it comes on screen, and clears all hits after a
// confirmation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include "models/Records.hpp"
#include "models/Region.hpp"
#include "platform/Spawn.hpp"
#include "platform/ui/Clamp.hpp"
#include "platform/ui/Follower.hpp"
#include "platform/ui/KeyedChildren.hpp"
#include "platform/ui/MessageDialog.hpp"
#include "platform/ui/TaskScope.hpp"
#include "state/AppState.hpp"
#include "views/hits/HitsFilterBar.hpp"
#include "views/hits/JourneySectionView.hpp"
#include "views/hits/model/HitsPageTexts.hpp"
#include "views/hits/model/HitsViewState.hpp"

namespace tv::ui {

class HitsPageView : public Gtk::ScrolledWindow {
public:
  // The page starts from the initial view state: every watcher, "Per region", "Avreisedato", every
  // journey closed. `state` outlives the page.
  explicit HitsPageView(AppState& state);
  ~HitsPageView() override;

  // The page's navigation title, "Treff".
  static std::string_view navigationTitle() { return HitsPage::kTitle; }

  // Brings the page up to date with the state and the view state. Idempotent; with nothing changed
  // only the open cards' ages and age colours are renewed. Runs once per main-loop turn after any
  // change of the hits, the shared hits or the watchers.
  void sync();

  const HitsPage::ViewState& viewState() const { return view_; }
  HitsFilterBar& filterBar() { return bar_; }
  Gtk::Box& column() { return column_; }
  // What stands below the filter bar now.
  HitsPage::Body body() const { return bodyKind_; }
  // The empty state's text, while the empty state shows.
  Gtk::Label* emptyText() const;
  // The region headings in display order (with the region order only).
  std::vector<Gtk::Label*> regionHeadings() const;
  // The journey sections in display order, and one by journey id.
  const std::vector<JourneySectionView*>& journeySections() const { return shown_; }
  JourneySectionView* journey(const std::string& id) const;
  // The clearing confirmation while it is open.
  MessageDialog* confirmation() const { return confirmation_; }
  // The refresh of the shared hits started when the page last came on screen is still waiting.
  bool refreshing() const { return refresh_.running(); }

private:
  struct Inputs {
    std::vector<Match> matches, communityHits;
    std::vector<Search> searches;
    std::optional<std::int64_t> watcherFilter;
    HitsPage::SortOrder sortOrder = HitsPage::SortOrder::region;
    HitsPage::CardOrder cardOrder = HitsPage::CardOrder::travel;
    bool hideSoldOut = false;
  };
  bool inputsChanged() const;
  void rememberInputs();
  void layout(std::vector<JourneyGroup> journeys, double now);

  void chooseWatcher(std::optional<std::int64_t> id);
  void chooseSortOrder(HitsPage::SortOrder order);
  void chooseCardOrder(HitsPage::CardOrder order);
  void chooseHideSoldOut(bool hide);
  void askToClear();
  void clearAllHits();
  void appeared();
  void disappeared();
  static Task<void> confirmClearing(HitsPageView* self);
  static Task<void> refreshShared(AppState* state);

  AppState& state_;
  HitsPage::ViewState view_;
  Clamp clamp_{1000};
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 18};
  HitsFilterBar bar_;
  Gtk::Box body_{Gtk::Orientation::VERTICAL, 0};
  KeyedChildren<std::string, Gtk::Widget> rows_{body_};
  std::vector<JourneySectionView*> shown_;
  HitsPage::Body bodyKind_ = HitsPage::Body::emptyState;
  Inputs last_;
  bool synced_ = false;
  MessageDialog* confirmation_ = nullptr;
  TaskHandle refresh_;
  Follower follow_{[this] { sync(); }};
  TaskScope tasks_;  // last: its tasks end before the widgets they use
};

}  // namespace tv::ui
