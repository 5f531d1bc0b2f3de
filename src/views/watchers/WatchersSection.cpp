// The section keeps one widget per part and updates it in place; cards are keyed by watcher id.
// Its rows are 12 points apart; the activity strip brings its own 12 points, which open and close
// with it.
#include "views/watchers/WatchersSection.hpp"

#include "engine/Worker.hpp"
#include "state/AppState.hpp"
#include "views/actions/RunPollNow.hpp"
#include "views/tl/Look.hpp"
#include "views/watchers/WatcherDialogs.hpp"

namespace tv::ui {

namespace {
// Lays out the header, activity strip, empty text and card list once, then brings them up to date
// whenever the searches, match counts, last poll or running flag signal a change. Each sync
// derives one WatchersSectionState from the application state and the worker and applies it to the
// parts. Cards are matched to searches by id, and their requests go straight to the dialogs
// object. The last-check strip is handled apart, since it exists only while a poll is recorded.
constexpr int kRowSpacing = 12;
}

WatchersSection::WatchersSection(AppState& state, Worker& worker, WatcherDialogs& dialogs)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0), app_(state), worker_(worker), dialogs_(dialogs), activity_(kRowSpacing) {
  build();
  follow_.follow(app_.signalSearches())
      .follow(app_.signalMatchCounts())
      .follow(app_.signalLastPoll())
      .follow(worker_.signalIsRunning());
  // The first fill, without waiting for a signal; build() must have run by now, because
  // syncLastCheck may append its strip and that belongs below the list.
  follow_.syncNow();
}

void WatchersSection::build() {
  add_css_class("tl-watchers-section");

  pill_.add_css_class("tl-enabled-pill");
  pill_.set_valign(Gtk::Align::CENTER);
  // The empty box takes up the spare width, which pushes the button to the far end of the header.
  headerSpace_.set_hexpand(true);
  checkAll_.add_css_class("tl-plain");
  checkAll_.add_css_class("tl-check-all");
  checkAll_.set_valign(Gtk::Align::CENTER);
  checkAllLabel_.append(*symbolImage("play.fill", 11));
  checkAllLabel_.append(checkAllText_);
  checkAll_.set_child(checkAllLabel_);
  checkAll_.signal_clicked().connect([this] { runPollNow(worker_); });
  header_.append(pill_);
  header_.append(headerSpace_);
  header_.append(checkAll_);
  append(header_);

  append(activity_);

  empty_.add_css_class("tl-watchers-empty");
  empty_.set_hexpand(true);
  empty_.set_margin_top(kRowSpacing);
  auto* scope = symbolImage("scope", 26);
  scope->add_css_class("tl-empty-symbol");
  empty_.append(*scope);
  emptyText_.set_text(std::string(kWatchersEmptyText));
  emptyText_.add_css_class("tl-empty-text");
  emptyText_.set_wrap(true);
  emptyText_.set_justify(Gtk::Justification::CENTER);
  empty_.append(emptyText_);
  append(empty_);

  list_.add_css_class("tl-watcher-list");
  list_.set_margin_top(kRowSpacing);
  append(list_);
}

// Null when there is no strip in place.
ActivityStripView* WatchersSection::activityStrip() const {
  return dynamic_cast<ActivityStripView*>(activity_.strip());
}

void WatchersSection::sync() {
  state_ = watchersSection(app_.searches(), worker_.isRunning(), app_.lastPoll().has_value());
  if (pill_.get_text().raw() != state_.enabledPill) pill_.set_text(state_.enabledPill);
  if (checkAll_.get_sensitive() != state_.checkAllEnabled) checkAll_.set_sensitive(state_.checkAllEnabled);

  activity_.setShown(state_.showsActivity, [this] { return std::make_unique<ActivityStripView>(worker_); });

  // Exactly one of the two is visible, so the top margin each carries is counted once.
  empty_.set_visible(state_.empty);
  list_.set_visible(!state_.empty);
  // Read once, so that the cards in one pass age their checks against the same moment.
  const Date now = dateNow();
  const auto& searches = app_.searches();
  // The first callback makes a card for an id and wires its requests; the second fills a card from
  // the search with that id. That lookup is a linear scan per card, so 10 cards over 10 searches
  // take at most 55 comparisons. An id without a search leaves its card as it was.
  cards_.sync(
      state_.cardIds,
      [this](std::int64_t) {
        auto card = std::make_unique<WatcherCard>(app_);
        card->signalAsk().connect(sigc::mem_fun(dialogs_, &WatcherDialogs::ask));
        return card;
      },
      [&](WatcherCard& card, std::int64_t id) {
        for (const Search& s : searches) {
          if (s.id == id) {
            card.sync(s, app_.matchCounts(), now);
            break;
          }
        }
      });
  syncLastCheck();
}

// Three cases: no poll removes the strip, a poll with a strip updates it in place, and a poll
// without one creates it at the end of the column.
void WatchersSection::syncLastCheck() {
  const auto& poll = app_.lastPoll();
  if (!poll) {
    if (lastCheck_) {
      // Taken out of the box before the reset, so the widget is not destroyed while it is still a
      // child.
      remove(*lastCheck_);
      lastCheck_.reset();
    }
    return;
  }
  if (lastCheck_) {
    lastCheck_->setPoll(*poll);
    return;
  }
  lastCheck_ = std::make_unique<LastCheckStripView>(worker_, *poll);
  lastCheck_->set_margin_top(kRowSpacing);
  append(*lastCheck_);
}

}  // namespace tv::ui
