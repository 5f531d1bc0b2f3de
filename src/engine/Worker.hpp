// Worker: the polling worker. It owns the timer loop, runs the polling passes, publishes the running
// pass's progress for the views and keeps the last pass's summary in the store.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include <sigc++/signal.h>

#include "engine/Err.hpp"
#include "engine/Fare.hpp"
#include "engine/LegContract.hpp"
#include "engine/PollSummary.hpp"
#include "models/Date.hpp"
#include "models/Records.hpp"
#include "platform/Published.hpp"
#include "platform/Spawn.hpp"
#include "platform/Task.hpp"
#include "store/Database.hpp"

namespace tv {

// Watchers of the running pass: the index of the current one and how many were enabled at its start.
struct PassProgress {
  std::int64_t done = 0;
  std::int64_t total = 0;
  bool operator==(const PassProgress&) const = default;
};

// One watcher's lookups: the parsed fares and the fare-key prefixes of the days that answered.
struct LookupResult {
  std::vector<Fare> fares;
  std::set<std::string> visited;
};
using LookupOutcome = std::variant<LookupResult, Err>;

// What one watcher's handling has to tell once its writes are committed: the new hits in recording
// order and each fare's vanished cabins.
struct WatcherNotices {
  struct SoldOut {
    std::string fareKey;
    std::string label;
    std::set<std::string> cabins;
  };
  std::vector<Match> newHits;
  std::vector<SoldOut> soldOut;
};

class Worker : public PollingSide {
public:
  // The application's worker, created on first use; it registers itself as the engine's polling side.
  static Worker& shared();

  // Tests build their own; only shared() is registered with the engine.
  Worker();
  ~Worker() override;
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Published fields; each signal tells of a real change only.
  bool isRunning() const override { return isRunning_.get(); }
  const std::string& statusText() const { return statusText_.get(); }
  PassProgress progress() const { return progress_.get(); }
  std::int64_t lookupDone() const { return lookupDone_.get(); }
  std::int64_t lookupTotal() const { return lookupTotal_.get(); }
  std::int64_t rotationTotal() const { return rotationTotal_.get(); }
  sigc::signal<void(bool)>& signalIsRunning() { return isRunning_.signal(); }
  sigc::signal<void(const std::string&)>& signalStatusText() { return statusText_.signal(); }
  sigc::signal<void(PassProgress)>& signalProgress() { return progress_.signal(); }
  sigc::signal<void(std::int64_t)>& signalLookupDone() { return lookupDone_.signal(); }
  sigc::signal<void(std::int64_t)>& signalLookupTotal() { return lookupTotal_.signal(); }
  sigc::signal<void(std::int64_t)>& signalRotationTotal() { return rotationTotal_.signal(); }

  // The end of a pass that ran: after the running flag turned false and before pollOnce() returns.
  // It carries the stored summary, or none when no watcher was enabled (nothing is stored then).
  // Those who show the store's contents reload here.
  sigc::signal<void(const std::optional<PollSummary>&)>& signalPassEnded() { return passEnded_; }
  // The end of a finished pass's reports to the shared-hits service (sent or not), which comes after
  // the pass ended; the shared hits are worth fetching again from here on.
  sigc::signal<void()>& signalReportsEnded() { return reportsEnded_; }

  // The time of the last login revival tried by a pass; cleared when the login window closes.
  std::optional<Date> lastRevivalAttempt() const { return lastRevivalAttempt_; }
  void setLastRevivalAttempt(std::optional<Date> at) { lastRevivalAttempt_ = at; }
  void clearLastRevivalAttempt() override { lastRevivalAttempt_.reset(); }

  // Starts the timer loop (a pass at once, then one every "poll_interval_min" minutes, else every
  // `intervalMinutes`), cancelling the loop that ran before.
  void startTimer(double intervalMinutes);
  // Ends the timer loop at its next wait; a pass under way runs to its end.
  void stopTimer();
  bool timerRunning() const { return timerTask_.running(); }

  // One polling pass. Never fails; turned away (another pass runs, login lost) it returns an empty
  // summary dated now.
  Task<PollSummary> pollOnce();
  // After the login window closed: a pass when a watcher is enabled, else the engine's login check.
  Task<void> loginFollowUp() override;

  // The summary stored under "last_poll", if it reads; a newer one that the store could not keep
  // answers in its place.
  static std::optional<PollSummary> loadSummary();

  // Test hook: how many seconds one minute of the timer lasts (60 in use).
  void setMinuteLength(double seconds) { minuteSeconds_ = seconds; }

private:
  static Task<void> timerLoop(std::weak_ptr<bool> alive, Worker* self, double fallbackMinutes);

  // The pass, step by step (WorkerPass.cpp).
  void lookUpWatcherDone(const Search& w, const LookupResult& result, PollSummary& summary,
                         std::vector<Match>& newHits);
  void sweepSoldOut(const Search& w, const SeenMap& seen, const std::set<std::string>& visited,
                    const std::map<std::string, std::set<std::string>>& matched, WatcherNotices& notices);
  // Notifies, reports and counts a watcher's committed hits and sold-out findings.
  void sendNotices(WatcherNotices notices, PollSummary& summary, std::vector<Match>& newHits);
  void finishPass(const PollSummary& summary, std::vector<Match> newHits);
  void saveSummary(const PollSummary& summary);

  // One watcher's lookups (WorkerLookup.cpp).
  Task<LookupOutcome> fetchSASFares(Search watcher, LegProgress onProgress);
  LegProgress pollProgressHandler(const Search& watcher);
  AbortTest abortTestFor(std::int64_t watcherId);
  bool stillActive(std::int64_t watcherId) const;

  void setRunning(bool v) { isRunning_.set(v); }
  void setStatusText(std::string v) { statusText_.set(std::move(v)); }
  void setProgress(PassProgress v) { progress_.set(v); }
  void setLookupDone(std::int64_t v) { lookupDone_.set(v); }
  void setLookupTotal(std::int64_t v) { lookupTotal_.set(v); }
  void setRotationTotal(std::int64_t v) { rotationTotal_.set(v); }
  void endPass(std::optional<PollSummary> stored);
  static Task<void> reportPass(std::weak_ptr<bool> alive, Worker* self, std::vector<Match> newHits);

  Published<bool, void(bool)> isRunning_;
  Published<std::string, void(const std::string&)> statusText_;
  Published<PassProgress, void(PassProgress)> progress_;
  Published<std::int64_t, void(std::int64_t)> lookupDone_;
  Published<std::int64_t, void(std::int64_t)> lookupTotal_;
  Published<std::int64_t, void(std::int64_t)> rotationTotal_;
  TaskHandle timerTask_;
  std::optional<Date> lastRevivalAttempt_;
  double minuteSeconds_ = 60.0;
  // Callbacks handed to the engine hold this weakly, so they never keep a dead worker in use.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  sigc::signal<void(const std::optional<PollSummary>&)> passEnded_;
  sigc::signal<void()> reportsEnded_;
};

}  // namespace tv
