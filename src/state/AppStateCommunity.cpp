// The application state's shared hits: fetch, filter against the enabled watchers, notify and record.
#include <algorithm>
#include <set>

#include "models/Matching.hpp"
#include "models/TLLog.hpp"
#include "platform/NumText.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "store/Settings.hpp"
#include "store/Transaction.hpp"
#include "support/Community.hpp"
#include "support/Notifier.hpp"

namespace tv {

namespace {

constexpr double kFreshSeconds = 1800;
constexpr std::int64_t kCommunitySearchId = -1;
// Anyone can post to the service, and a desktop shows every notification as its own popup: one
// refresh tells of this many fresh hits at most. The rest are stored and shown all the same.
constexpr std::size_t kMaxNoticesPerRefresh = 10;

void notifySome(const std::vector<const Match*>& fresh) {
  const std::size_t told = std::min(fresh.size(), kMaxNoticesPerRefresh);
  for (std::size_t i = 0; i < told; ++i) Notifier::notifyCommunityFare(*fresh[i]);
  if (fresh.size() > told)
    TLLog::note("delte treff: " + num::toText(static_cast<std::int64_t>(fresh.size() - told)) +
                " ferske treff lagret uten varsel (hoeyst " +
                num::toText(static_cast<std::int64_t>(kMaxNoticesPerRefresh)) + " varsler per oppdatering)");
}

}  // namespace

Task<void> AppState::refreshCommunity() {
  if (!settings::shareHits()) {
    setCommunityHits({});
    co_return;
  }
  auto fetch = Community::fetchHits(watchedRoutes());  // named: see the note in platform/GioAwait.hpp
  auto hits = co_await std::move(fetch);
  // Sharing may have been switched off while the fetch was under way.
  if (!settings::shareHits()) {
    setCommunityHits({});
    co_return;
  }

  std::set<std::string> known;
  for (const auto& m : matches()) known.insert(m.fareCabinKey());
  std::vector<Search> enabled;
  for (const auto& s : searches()) {
    if (s.enabled) enabled.push_back(s);
  }
  std::vector<Match> fitting;
  std::set<std::string> taken;
  for (auto& h : hits) {
    std::string k = h.fareCabinKey();
    if (known.contains(k) || !Matching::matchesAWatcher(h, enabled)) continue;
    // The first hit per fare and cabin stands for all: a service that repeats one seat gives one hit.
    if (taken.insert(std::move(k)).second) fitting.push_back(std::move(h));
  }
  setCommunityHits(std::move(fitting));
  notifyFreshCommunityHits();
}

// The fresh hits of one refresh are stored in one transaction (a disk sync each would hold up the
// loop), and notified only once it is committed: a lost write must not have been announced.
void AppState::notifyFreshCommunityHits() {
  auto& db = Database::shared();
  SeenMap seen = db.seenCabins(kCommunitySearchId);
  if (communityHits().empty()) return;
  const Date now = dateNow();
  std::vector<const Match*> fresh;
  for (const auto& h : communityHits()) {
    if (!(h.foundAt > now - kFreshSeconds)) continue;
    std::string k = h.fareCabinKey();
    if (seen.contains(k)) continue;
    // Known from now on, so a repeat later in this refresh is neither notified nor stored again.
    seen[k] = {{h.cabin}, h.route};
    fresh.push_back(&h);
  }
  if (fresh.empty()) return;
  Transaction tx(db);
  for (const Match* h : fresh) {
    db.upsertSeen(kCommunitySearchId, h->fareCabinKey(), {h->cabin}, h->route);
    Match stored = *h;
    stored.searchId = kCommunitySearchId;
    db.recordMatch(stored);
  }
  if (!tx.commit()) return;
  notifySome(fresh);
  // The stored hits leave the shared list in the same update, so no view shows one twice.
  matches_.stage(db.recentMatches(kRecentLimit));
  std::set<std::string> storedKeys;
  for (const auto& m : matches()) storedKeys.insert(m.fareCabinKey());
  std::vector<Match> rest;
  for (const auto& h : communityHits()) {
    if (!storedKeys.contains(h.fareCabinKey())) rest.push_back(h);
  }
  communityHits_.stage(std::move(rest));
  announceAll(matches_, communityHits_);
}

}  // namespace tv
