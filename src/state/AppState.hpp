// AppState: the observable state every view reads (watchers, current hits, the last pass's summary,
// the flags and interval of the settings, hit counts and the shared hits that fit the user's watchers),
// filled from the store and refilled after every change, and the watcher actions the views call. It
// follows the worker's passes; the worker never calls it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "engine/PollSummary.hpp"
#include "models/Records.hpp"
#include "platform/Published.hpp"
#include "platform/Task.hpp"

namespace tv {

class Worker;

class AppState {
public:
  // The one instance, created on first use (which opens the store if nothing has yet).
  static AppState& shared();
  // Test hook: the next shared() runs the initialiser again on the same object (so a task that still
  // holds it stays valid), reading the store of that moment.
  static void resetShared();

  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // Published fields; each signal tells of a real change, once the whole update is in place.
  const std::vector<Search>& searches() const { return searches_.get(); }
  const std::vector<Match>& matches() const { return matches_.get(); }
  const std::optional<PollSummary>& lastPoll() const { return lastPoll_.get(); }
  bool onboarded() const { return onboarded_.get(); }
  bool notifyOn() const { return notifyOn_.get(); }
  double pollIntervalMin() const { return pollIntervalMin_.get(); }
  const std::map<std::int64_t, std::int64_t>& matchCounts() const { return matchCounts_.get(); }
  const std::vector<Match>& communityHits() const { return communityHits_.get(); }

  sigc::signal<void()>& signalSearches() { return searches_.signal(); }
  sigc::signal<void()>& signalMatches() { return matches_.signal(); }
  sigc::signal<void()>& signalLastPoll() { return lastPoll_.signal(); }
  sigc::signal<void()>& signalOnboarded() { return onboarded_.signal(); }
  sigc::signal<void()>& signalNotifyOn() { return notifyOn_.signal(); }
  sigc::signal<void()>& signalPollIntervalMin() { return pollIntervalMin_.signal(); }
  sigc::signal<void()>& signalMatchCounts() { return matchCounts_.signal(); }
  sigc::signal<void()>& signalCommunityHits() { return communityHits_.signal(); }

  // The shared state reloads at the end of each of `worker`'s passes and refreshes the shared hits
  // after its reports. Tests that make their own worker call this.
  static void follow(Worker& worker);
  // follow() for the shared worker, once: the application wires it at start-up, and the state's own
  // pass after a new watcher asks for it, since that pass is the shared worker's.
  static void followSharedWorker();

  // The settings page writes these besides the `kv` table.
  void setNotifyOn(bool on);
  void setPollIntervalMin(double minutes);

  // Refills the watchers, the newest 2000 current hits, the counts and the last summary.
  void reload();
  // Fetches the shared hits of the watched routes, keeps those that fit an enabled watcher and are not
  // stored yet, and notifies and records the fresh ones.
  Task<void> refreshCommunity();
  // Stores a new watcher, reloads, and starts a polling pass of the shared worker without waiting for it.
  void addSearchAndRun(const Search& s);
  void finishOnboarding();

  // "Utreise" or "Hjemreise" for a hit of a round-trip watcher; none otherwise.
  std::optional<std::string> direction(const Match& m) const;
  // Unsold hits among `matches` found on the current local day.
  std::int64_t newToday() const;
  // The sorted route texts the shared-hits service is asked about.
  std::vector<std::string> watchedRoutes() const;

  // How many of the newest current hits `matches` holds.
  static constexpr std::int64_t kRecentLimit = 2000;

private:
  AppState() = default;
  void initialise();
  void stageReload();
  void notifyFreshCommunityHits();
  void setCommunityHits(std::vector<Match> hits);

  Published<std::vector<Search>> searches_;
  Published<std::vector<Match>> matches_;
  Published<std::optional<PollSummary>> lastPoll_;
  Published<bool> onboarded_;
  Published<bool> notifyOn_{true};
  Published<double> pollIntervalMin_{10};
  Published<std::map<std::int64_t, std::int64_t>> matchCounts_;
  Published<std::vector<Match>> communityHits_;
};

}  // namespace tv
