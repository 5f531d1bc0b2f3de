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

class Worker final : public PollingSide {
public:
  // The application's worker, created on first use; it registers itself as the engine's polling side.
  static Worker& shared();

  // Tests build their own; only shared() is registered with the engine.
  Worker();
  ~Worker() override;
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Published fields, each with a signal emitted on every write.
  bool isRunning() const override { return isRunning_; }
  const std::string& statusText() const { return statusText_; }
  PassProgress progress() const { return progress_; }
  std::int64_t lookupDone() const { return lookupDone_; }
  std::int64_t lookupTotal() const { return lookupTotal_; }
  std::int64_t rotationTotal() const { return rotationTotal_; }
  sigc::signal<void(bool)>& signalIsRunning() { return isRunningChanged_; }
  sigc::signal<void(const std::string&)>& signalStatusText() { return statusTextChanged_; }
  sigc::signal<void(PassProgress)>& signalProgress() { return progressChanged_; }
  sigc::signal<void(std::int64_t)>& signalLookupDone() { return lookupDoneChanged_; }
  sigc::signal<void(std::int64_t)>& signalLookupTotal() { return lookupTotalChanged_; }
  sigc::signal<void(std::int64_t)>& signalRotationTotal() { return rotationTotalChanged_; }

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

  // The summary stored under "last_poll", if it reads.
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

  void setRunning(bool v);
  void setStatusText(std::string v);
  void setProgress(PassProgress v);
  void setLookupDone(std::int64_t v);
  void setLookupTotal(std::int64_t v);
  void setRotationTotal(std::int64_t v);

  bool isRunning_ = false;
  std::string statusText_;
  PassProgress progress_;
  std::int64_t lookupDone_ = 0;
  std::int64_t lookupTotal_ = 0;
  std::int64_t rotationTotal_ = 0;
  TaskHandle timerTask_;
  std::optional<Date> lastRevivalAttempt_;
  double minuteSeconds_ = 60.0;
  // Callbacks handed to the engine hold this weakly, so they never keep a dead worker in use.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  sigc::signal<void(bool)> isRunningChanged_;
  sigc::signal<void(const std::string&)> statusTextChanged_;
  sigc::signal<void(PassProgress)> progressChanged_;
  sigc::signal<void(std::int64_t)> lookupDoneChanged_;
  sigc::signal<void(std::int64_t)> lookupTotalChanged_;
  sigc::signal<void(std::int64_t)> rotationTotalChanged_;
};

}  // namespace tv
