// One watcher's share of a pass: its legs and batch, the leg run through the engine, and the parse.
#include <algorithm>

#include "engine/LegPlan.hpp"
#include "engine/RunParse.hpp"
#include "engine/SAS.hpp"
#include "engine/Worker.hpp"
#include "store/Database.hpp"
#include "store/Settings.hpp"

namespace tv {

namespace {

constexpr const char* kWaitingLabel = "venter på innlogging";

}  // namespace

bool Worker::stillActive(std::int64_t watcherId) const {
  auto all = Database::shared().listSearches();
  return std::any_of(all.begin(), all.end(), [&](const Search& s) { return s.id == watcherId && s.enabled; });
}

AbortTest Worker::abortTestFor(std::int64_t watcherId) {
  return [alive = std::weak_ptr<bool>(alive_), self = this, watcherId] {
    if (alive.expired()) return false;
    return !self->stillActive(watcherId);
  };
}

LegProgress Worker::pollProgressHandler(const Search& watcher) {
  return [alive = std::weak_ptr<bool>(alive_), self = this, name = watcher.displayName()](
             const std::string& label, const std::string& detail) {
    if (alive.expired()) return;
    if (label == kWaitingLabel) {
      self->setStatusText("Venter til du er ferdig innlogget…");
      return;
    }
    self->setStatusText("Sjekker " + name + " — " + label);
    if (!detail.empty()) self->setLookupDone(self->lookupDone_ + 1);
  };
}

Task<LookupOutcome> Worker::fetchSASFares(Search watcher, LegProgress onProgress) {
  auto origins = Search::codes(watcher.origin);
  auto destinations = Search::codes(watcher.destination);
  if (origins.empty()) co_return Err{errText::noOrigin};
  if (destinations.empty()) co_return Err{errText::noDestination};
  auto outbound = SAS::expandDates(watcher.dateFrom, watcher.dateTo, legs::kDayCap);
  if (outbound.empty()) co_return Err{errText::noOutboundDay};

  auto pairs = legs::routePairs(origins, std::move(destinations), watcher.includePartners);
  auto returns = SAS::expandDates(watcher.returnDateFrom, watcher.returnDateTo, legs::kDayCap);
  auto all = legs::expand(pairs, outbound, returns);

  setRotationTotal(0);
  std::optional<std::string> cursor;
  if (all.size() > legs::kLegsPerPass) cursor = settings::lookupCursor(watcher.id);
  auto batch = legs::pickBatch(all, cursor ? std::optional<std::string_view>(*cursor) : std::nullopt);
  // Stored before any lookup, so the next pass moves on whatever becomes of this one.
  if (batch.nextCursor) settings::setLookupCursor(watcher.id, *batch.nextCursor);
  if (batch.rotationTotal > 0) setRotationTotal(batch.rotationTotal);
  setLookupTotal(static_cast<std::int64_t>(batch.legs.size()));

  LegRunResult run;
  if (LegEngine* engine = legEngine()) {
    // Named first: g++ 12 may destroy owning temporaries of a co_await expression twice.
    auto legRun = engine->fetchLegs(legs::group(batch.legs), watcher.includePartners, abortTestFor(watcher.id),
                                    std::move(onProgress));
    run = co_await std::move(legRun);
  }

  auto parsed = legs::parseRun(run, watcher.includePartners);
  if (parsed.fares.empty()) {
    LegEngine* engine = legEngine();
    if (engine && engine->isLoggedOut()) co_return Err{errText::loggedOut};
    if (parsed.missingDays > 0 && parsed.missingDays == batch.legs.size()) co_return Err{errText::noData};
  }
  co_return LookupResult{std::move(parsed.fares), std::move(parsed.visited)};
}

}  // namespace tv
