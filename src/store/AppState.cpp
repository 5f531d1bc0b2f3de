// The application state: its initialiser, reload, the derived values and the watcher actions.
#include "store/AppState.hpp"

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

// Set by resetShared() and consumed by the next shared(), which refills the existing object.
bool stale = false;

// Drops the pass's result, so that addSearchAndRun() has a Task<void> to spawn.
Task<void> pollDroppingSummary() { co_await Worker::shared().pollOnce(); }

}  // namespace

AppState& AppState::shared() {
  // The lambda runs once, on the first call. Nothing that initialise() reaches may call shared(),
  // since re-entering the initialisation of a static is undefined.
  static AppState* state = [] {
    auto* s = new AppState();  // lives until the process ends
    s->initialise();
    return s;
  }();
  if (stale) {
    // Cleared before the refill: reload() emits signals, and a handler that calls shared() would
    // otherwise start the initialiser again.
    stale = false;
    state->initialise();
  }
  return *state;
}

void AppState::resetShared() { stale = true; }

void AppState::initialise() {
  searches_.clear();
  matches_.clear();
  lastPoll_.reset();
  matchCounts_.clear();
  communityHits_.clear();
  onboarded_ = settings::onboarded();
  notifyOn_ = settings::nativeNotify();
  pollIntervalMin_ = settings::pollIntervalMin();
  reload();
}

void AppState::setNotifyOn(bool on) {
  notifyOn_ = on;
  notifyOnChanged_.emit();
}

void AppState::setPollIntervalMin(double minutes) {
  pollIntervalMin_ = minutes;
  pollIntervalMinChanged_.emit();
}

void AppState::setMatches(std::vector<Match> m) {
  matches_ = std::move(m);
  matchesChanged_.emit();
}

void AppState::setCommunityHits(std::vector<Match> hits) {
  communityHits_ = std::move(hits);
  communityHitsChanged_.emit();
}

// Each field is announced as soon as it is filled, so a handler of an early signal still sees the
// old later fields: on signalSearches() the hits, counts and summary are those from before the
// reload.
void AppState::reload() {
  auto& db = Database::shared();
  searches_ = db.listSearches();
  searchesChanged_.emit();
  setMatches(db.recentMatches(kRecentLimit));
  matchCounts_ = db.activeMatchCounts();
  matchCountsChanged_.emit();
  lastPoll_ = Worker::loadSummary();
  lastPollChanged_.emit();
}

void AppState::addSearchAndRun(const Search& s) {
  Database::shared().addSearch(s);
  reload();
  spawn("pass after new watcher", pollDroppingSummary());
}

void AppState::finishOnboarding() {
  settings::setFlag(settings::kOnboarded, true);
  onboarded_ = true;
  onboardedChanged_.emit();
}

std::optional<std::string> AppState::direction(const Match& m) const { return hitDirection(m, searches_); }

// The day text is taken once, so all hits are compared with the same day even if midnight passes.
// Only loaded hits count, so the result cannot exceed kRecentLimit.
std::int64_t AppState::newToday() const {
  const std::string today = DateFmt::today();
  return std::count_if(matches_.begin(), matches_.end(),
                       [&](const Match& m) { return !m.soldOut && DateFmt::iso.format(m.foundAt) == today; });
}

// Builds every origin and destination pair of the enabled watchers; the set sorts them and drops
// routes that several watchers share.
std::vector<std::string> AppState::watchedRoutes() const {
  std::set<std::string> routes;
  for (const auto& w : searches_) {
    if (!w.enabled) continue;
    for (const auto& o : Search::codes(w.origin)) {
      for (const auto& d : Search::codes(w.destination)) {
        std::string a = o, b = d;
        // For such a destination D, a non-hub origin is replaced by the first hub H, so origins X
        // and Y both give H-D. A round trip adds D-H, because the return is built from the
        // replaced origin too.
        if (SAS::isHubAwardDest(d) && !SAS::isHub(o)) a = std::string(SAS::hubs.front());
        routes.insert(a + "-" + b);
        if (w.isRoundTrip()) routes.insert(b + "-" + a);
      }
    }
  }
  return {routes.begin(), routes.end()};
}

}  // namespace tv
