// The polling pass: login revival, every enabled watcher's lookups, new hits and their notifications,
// the sold-out sweep, each watcher's check, and the summary at the end.
#include <algorithm>

#include "engine/PassRecords.hpp"
#include "engine/SAS.hpp"
#include "engine/Worker.hpp"
#include "models/TLLog.hpp"
#include "platform/NumText.hpp"
#include "store/Database.hpp"
#include "store/Transaction.hpp"
#include "support/Community.hpp"
#include "support/Notifier.hpp"

namespace tv {

namespace {

constexpr double kRevivalSpacingSeconds = 1800;

PollSummary emptySummary() {
  PollSummary s;
  s.at = dateNow();
  return s;
}

Task<void> reportSoldOut(std::string fareKey, std::set<std::string> cabins) {
  auto report = Community::reportSoldOut(std::move(fareKey), std::move(cabins));
  co_await std::move(report);
}

// A watcher's line among the pass's errors.
std::string errorLine(std::int64_t watcherId, const std::string& message) {
  return "søk " + num::toText(watcherId) + ": " + message;
}

bool startsWithAny(const std::string& key, const std::set<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return key.starts_with(p); });
}

}  // namespace

Task<PollSummary> Worker::pollOnce() {
  if (isRunning()) co_return emptySummary();

  if (LegEngine* engine = legEngine(); engine && engine->isLoggedOut()) {
    Date now = dateNow();
    if (lastRevivalAttempt_ && now - *lastRevivalAttempt_ < kRevivalSpacingSeconds) co_return emptySummary();
    lastRevivalAttempt_ = now;
    TLLog::note("worker: utlogget — proever samlet re-innlogging (neste forsoek om 30 min)");
    co_await engine->verifyLogin();
    // A trigger that came during the revival has started its own pass; it goes on alone.
    if (isRunning()) co_return emptySummary();
    LegEngine* after = legEngine();
    if (after && after->isLoggedOut()) co_return emptySummary();
  }

  setRunning(true);
  PollSummary summary;
  summary.at = dateNow();

  std::vector<Search> watchers;
  for (auto& s : Database::shared().listSearches()) {
    if (s.enabled) watchers.push_back(std::move(s));
  }
  if (watchers.empty()) {
    endPass(std::nullopt);
    co_return summary;
  }

  const auto total = static_cast<std::int64_t>(watchers.size());
  setProgress({0, total});
  std::vector<Match> newHits;
  for (std::int64_t i = 0; i < total; ++i) {
    const Search& w = watchers[static_cast<std::size_t>(i)];
    if (!stillActive(w.id)) continue;
    summary.searches += 1;
    setStatusText("Sjekker " + w.displayName() + "…");
    setProgress({i, total});
    setLookupDone(0);

    auto lookup = fetchSASFares(w, pollProgressHandler(w));
    auto outcome = co_await std::move(lookup);

    if (auto* err = std::get_if<Err>(&outcome)) {
      if (!stillActive(w.id)) continue;
      summary.errors.push_back(errorLine(w.id, err->message));
      Database::shared().markChecked(w.id, 0);
      LegEngine* engine = legEngine();
      if (engine && engine->isLoggedOut()) break;
      continue;
    }
    if (!stillActive(w.id)) continue;
    lookUpWatcherDone(w, std::get<LookupResult>(outcome), summary, newHits);
  }

  finishPass(summary, std::move(newHits));
  co_return summary;
}

// Runs without waiting, so no other task sees a watcher half handled. Its writes share one
// transaction: each statement committing on its own would wait for the disk once per new hit. The
// notifications and reports wait for the commit: a store that lost the writes (a full disk, an I/O
// error, a read-only file) must not have told the user of hits it does not hold.
void Worker::lookUpWatcherDone(const Search& w, const LookupResult& result, PollSummary& summary,
                               std::vector<Match>& newHits) {
  auto& db = Database::shared();
  Transaction tx(db);
  summary.fetched += static_cast<std::int64_t>(result.fares.size());
  const SeenMap seen = db.seenCabins(w.id);
  std::map<std::string, std::set<std::string>> matchedThisPass;
  std::int64_t found = 0;
  WatcherNotices notices;

  for (const Fare& fare : result.fares) {
    auto matched = SAS::matchingCabins(fare, w.cabins, w.minSeats, w.maxStops);
    if (matched.empty()) continue;
    summary.matches += 1;
    found += 1;

    std::set<std::string> known;
    if (auto it = seen.find(fare.key); it != seen.end()) known = it->second.first;
    auto& thisPass = matchedThisPass[fare.key];
    known.insert(thisPass.begin(), thisPass.end());

    const Date now = dateNow();
    for (const auto& [cabin, seats] : matched) {
      if (known.contains(cabin)) continue;
      Match hit = passrec::newHit(fare, w.id, cabin, seats, now);
      db.recordMatch(hit);
      notices.newHits.push_back(std::move(hit));
    }
    for (const auto& [cabin, seats] : matched) thisPass.insert(cabin);
    db.upsertSeen(w.id, fare.key, thisPass, passrec::seenLabel(fare));
  }

  sweepSoldOut(w, seen, result.visited, matchedThisPass, notices);
  db.markChecked(w.id, found);
  // The first failed write gave up all of them: nothing of the watcher is seen or checked, so the
  // next pass that can write finds its hits anew and tells each once. None is told or counted now.
  if (!tx.commit()) {
    summary.errors.push_back(errorLine(w.id, "lagring feilet — " + tx.failure()));
    return;
  }
  sendNotices(std::move(notices), summary, newHits);
}

void Worker::sweepSoldOut(const Search& w, const SeenMap& seen, const std::set<std::string>& visited,
                          const std::map<std::string, std::set<std::string>>& matched, WatcherNotices& notices) {
  auto& db = Database::shared();
  for (const auto& [key, entry] : seen) {
    const auto& [cabins, label] = entry;
    if (!startsWithAny(key, visited)) continue;
    auto now = matched.find(key);
    std::set<std::string> vanished;
    for (const auto& c : cabins) {
      bool stillThere = now != matched.end() && now->second.contains(c);
      if (!stillThere && w.cabins.contains(c)) vanished.insert(c);
    }
    if (!vanished.empty()) {
      db.recordMatch(passrec::soldOutRecord(w.id, key, label, vanished, dateNow()));
      notices.soldOut.push_back({key, label, std::move(vanished)});
    }
    if (now == matched.end()) db.upsertSeen(w.id, key, {}, label);
  }
}

void Worker::sendNotices(WatcherNotices notices, PollSummary& summary, std::vector<Match>& newHits) {
  for (auto& hit : notices.newHits) {
    summary.newAlerts += 1;
    Notifier::notifyNewFare(hit);
    newHits.push_back(std::move(hit));
  }
  for (auto& s : notices.soldOut) {
    summary.soldOut += 1;
    Notifier::notifySoldOut(s.label, s.cabins);
    spawn("sold-out report", reportSoldOut(std::move(s.fareKey), std::move(s.cabins)));
  }
}

void Worker::finishPass(const PollSummary& summary, std::vector<Match> newHits) {
  setProgress({progress().total, progress().total});
  saveSummary(summary);
  spawn("pass report", reportPass(alive_, this, std::move(newHits)));
  endPass(summary);
}

// The running flag turns false before the end is told, so a view that reloads on it already sees the
// pass over; and the end is told before pollOnce() returns, so its caller finds the state reloaded.
void Worker::endPass(std::optional<PollSummary> stored) {
  setRunning(false);
  setStatusText("");
  passEnded_.emit(stored);
}

// Reports first: a refresh of the shared hits that came before them could not see this pass's hits
// at the service. The end of the reports is told only while the worker lives.
Task<void> Worker::reportPass(std::weak_ptr<bool> alive, Worker* self, std::vector<Match> newHits) {
  // Tasks named before they are awaited: g++ 12 may destroy owning temporaries of a co_await twice.
  auto report = Community::report(std::move(newHits));
  co_await std::move(report);
  if (!alive.expired()) self->reportsEnded_.emit();
}

}  // namespace tv
