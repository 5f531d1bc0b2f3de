// The application state: its initialiser, reload, the derived values and the watcher actions.
#include "state/AppState.hpp"

#include <algorithm>
#include <set>

#include "engine/SAS.hpp"
#include "engine/Worker.hpp"
#include "models/DateFmt.hpp"
#include "models/HitDirection.hpp"
#include "platform/Spawn.hpp"
#include "store/Database.hpp"
#include "store/Settings.hpp"

namespace tv {

namespace {

bool stale = false;

Task<void> pollDroppingSummary() { co_await Worker::shared().pollOnce(); }

}  // namespace

AppState& AppState::shared() {
  static AppState* state = [] {
    auto* s = new AppState();  // lives until the process ends
    s->initialise();
    return s;
  }();
  if (stale) {
    stale = false;
    state->initialise();
  }
  return *state;
}

void AppState::resetShared() { stale = true; }

// A restart in the tests' sense: the values of this moment's store, each change told once all are set.
void AppState::initialise() {
  onboarded_.stage(settings::onboarded());
  notifyOn_.stage(settings::nativeNotify());
  pollIntervalMin_.stage(settings::pollIntervalMin());
  communityHits_.stage({});
  stageReload();
  announceAll(searches_, matches_, matchCounts_, lastPoll_, onboarded_, notifyOn_, pollIntervalMin_, communityHits_);
}

// The handlers reach the state through shared(), so following a worker opens no store before its
// first pass ends. The connections end with the worker's signals.
void AppState::follow(Worker& worker) {
  worker.signalPassEnded().connect([](const std::optional<PollSummary>&) { shared().reload(); });
  worker.signalReportsEnded().connect([] { spawn("shared hits refresh", shared().refreshCommunity()); });
}

// Once for the process: a second connection would reload twice per pass.
void AppState::followSharedWorker() {
  static const bool following = (follow(Worker::shared()), true);
  (void)following;
}

void AppState::setNotifyOn(bool on) { notifyOn_.set(on); }

void AppState::setPollIntervalMin(double minutes) { pollIntervalMin_.set(minutes); }

void AppState::setCommunityHits(std::vector<Match> hits) { communityHits_.set(std::move(hits)); }

void AppState::stageReload() {
  auto& db = Database::shared();
  searches_.stage(db.listSearches());
  matches_.stage(db.recentMatches(kRecentLimit));
  matchCounts_.stage(db.activeMatchCounts());
  lastPoll_.stage(Worker::loadSummary());
}

// Every field is in place before the first signal, so a handler of any of them reads the new state whole.
void AppState::reload() {
  stageReload();
  announceAll(searches_, matches_, matchCounts_, lastPoll_);
}

void AppState::addSearchAndRun(const Search& s) {
  followSharedWorker();
  Database::shared().addSearch(s);
  reload();
  spawn("pass after new watcher", pollDroppingSummary());
}

void AppState::finishOnboarding() {
  settings::setFlag(settings::kOnboarded, true);
  onboarded_.set(true);
}

std::optional<std::string> AppState::direction(const Match& m) const { return hitDirection(m, searches()); }

std::int64_t AppState::newToday() const {
  const std::string today = DateFmt::today();
  return std::count_if(matches().begin(), matches().end(),
                       [&](const Match& m) { return !m.soldOut && DateFmt::iso.format(m.foundAt) == today; });
}

std::vector<std::string> AppState::watchedRoutes() const {
  std::set<std::string> routes;
  for (const auto& w : searches()) {
    if (!w.enabled) continue;
    for (const auto& o : Search::codes(w.origin)) {
      for (const auto& d : Search::codes(w.destination)) {
        std::string a = o, b = d;
        if (SAS::isHubAwardDest(d) && !SAS::isHub(o)) a = std::string(SAS::hubs.front());
        routes.insert(a + "-" + b);
        if (w.isRoundTrip()) routes.insert(b + "-" + a);
      }
    }
  }
  return {routes.begin(), routes.end()};
}

}  // namespace tv
