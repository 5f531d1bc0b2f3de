// AppState: the observable state every view reads (watchers, current hits, the last pass's summary,
// the flags and interval of the settings, hit counts and the shared hits that fit the user's watchers),
// filled from the store and refilled after every change.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sigc++/signal.h>

#include "engine/PollSummary.hpp"
#include "models/Records.hpp"
#include "platform/Task.hpp"

namespace tv {

class AppState {
public:
  // The one instance, created on first use (which opens the store if nothing has yet).
  static AppState& shared();
  // Test hook: the next shared() runs the initialiser again on the same object (so a task that still
  // holds it stays valid), reading the store of that moment.
  static void resetShared();

  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // Published fields; each write is announced on its signal.
  const std::vector<Search>& searches() const { return searches_; }
  const std::vector<Match>& matches() const { return matches_; }
  const std::optional<PollSummary>& lastPoll() const { return lastPoll_; }
  bool onboarded() const { return onboarded_; }
  bool notifyOn() const { return notifyOn_; }
  double pollIntervalMin() const { return pollIntervalMin_; }
  const std::map<std::int64_t, std::int64_t>& matchCounts() const { return matchCounts_; }
  const std::vector<Match>& communityHits() const { return communityHits_; }

  sigc::signal<void()>& signalSearches() { return searchesChanged_; }
  sigc::signal<void()>& signalMatches() { return matchesChanged_; }
  sigc::signal<void()>& signalLastPoll() { return lastPollChanged_; }
  sigc::signal<void()>& signalOnboarded() { return onboardedChanged_; }
  sigc::signal<void()>& signalNotifyOn() { return notifyOnChanged_; }
  sigc::signal<void()>& signalPollIntervalMin() { return pollIntervalMinChanged_; }
  sigc::signal<void()>& signalMatchCounts() { return matchCountsChanged_; }
  sigc::signal<void()>& signalCommunityHits() { return communityHitsChanged_; }

  // The settings page writes these besides the `kv` table.
  void setNotifyOn(bool on);
  void setPollIntervalMin(double minutes);

  // Refills the watchers, the newest 2000 current hits, the counts and the last summary.
  void reload();
  // Fetches the shared hits of the watched routes, keeps those that fit an enabled watcher and are not
  // stored yet, and notifies and records the fresh ones.
  Task<void> refreshCommunity();
  // Stores a new watcher, reloads, and starts a polling pass without waiting for it.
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
  void notifyFreshCommunityHits();
  void setCommunityHits(std::vector<Match> hits);
  void setMatches(std::vector<Match> m);

  std::vector<Search> searches_;
  std::vector<Match> matches_;
  std::optional<PollSummary> lastPoll_;
  bool onboarded_ = false;
  bool notifyOn_ = true;
  double pollIntervalMin_ = 10;
  std::map<std::int64_t, std::int64_t> matchCounts_;
  std::vector<Match> communityHits_;

  sigc::signal<void()> searchesChanged_, matchesChanged_, lastPollChanged_, onboardedChanged_, notifyOnChanged_,
      pollIntervalMinChanged_, matchCountsChanged_, communityHitsChanged_;
};

}  // namespace tv
