// One watcher's share of a pass: its legs and batch, the leg run through the engine, and the parse.
#include <algorithm>

#include "engine/LegPlan.hpp"
#include "engine/LookupStatus.hpp"
#include "engine/RunParse.hpp"
#include "engine/SAS.hpp"
#include "engine/Worker.hpp"
#include "store/Database.hpp"
#include "store/Settings.hpp"

namespace tv {

namespace {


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
  return [alive = std::weak_ptr<bool>(alive_), self = this, name = watcher.displayName()](const LegEvent& event) {
    if (alive.expired()) return;
    self->setStatusText(legs::statusText(event, name));
    if (legs::countsLookup(event)) self->setLookupDone(self->lookupDone() + 1);
  };
}

Task<LookupOutcome> Worker::fetchSASFares(Search watcher, LegProgress onProgress) {
  const ResponseForm form = responseFormFor(watcher);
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

  // Without an engine no day is reached, and nothing says the login is lost.
  LegRunOutcome run;
  if (LegEngine* engine = legEngine()) {
    // Named first: g++ 12 may destroy owning temporaries of a co_await expression twice.
    auto legRun = engine->fetchLegs(legs::group(batch.legs), form, abortTestFor(watcher.id), std::move(onProgress));
    run = co_await std::move(legRun);
  }

  auto parsed = legs::parseRun(run.texts, form);
  if (parsed.fares.empty()) {
    if (run.end == RunEnd::loggedOut) co_return Err{errText::loggedOut};
    if (parsed.missingDays > 0 && parsed.missingDays == batch.legs.size()) co_return Err{errText::noData};
  }
  co_return LookupResult{std::move(parsed.fares), std::move(parsed.visited)};
}

}  // namespace tv
