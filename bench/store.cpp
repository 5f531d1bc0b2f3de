// Store benchmarks: the application state's reload queries on a large store, and recording hits
// one by one as a polling pass does.
#include <benchmark/benchmark.h>

#include <string>

#include "TempHome.hpp"
#include "models/DateFmt.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "store/Settings.hpp"
#include "store/Transaction.hpp"

namespace {

constexpr int kWatchers = 50;
constexpr int kHits = 100000;

tv::Match benchHit(std::int64_t searchId, int n, const std::string& travelDate) {
  tv::Match m;
  m.searchId = searchId;
  m.key = "SK" + std::to_string(900 + n % 97) + "|" + travelDate + "|" + std::to_string(n);
  m.route = "OSL-BKK";
  m.fromCity = "Oslo";
  m.toCity = "Bangkok";
  m.depart = "10.01 07:45";
  m.arrive = "11.01 06:10";
  m.stopsText = "1 stopp";
  m.flight = "SK1467,SK973";
  m.durationMinutes = 745;
  m.cabin = (n % 3 == 0) ? "first" : "business";
  m.seats = 1 + n % 4;
  m.points = 60000 + n % 50 * 1000;
  m.travelDate = travelDate;
  m.bookingURL = "https://www.example.test/book?id=" + std::to_string(n);
  m.soldOut = (n / 250) % 10 == 3;
  m.foundAt = 1900000000.0 + n;
  return m;
}

// The shared store filled once per process: 50 watchers and 100,000 hits, a fifth of them past
// their travel day and a tenth sold-out records, in one transaction so it takes well under a second.
tv::Database& filledStore() {
  static bool filled = false;
  tv::Database& db = tv::Database::shared();
  if (filled) return db;
  filled = true;
  const tv::Date today = *tv::DateFmt::iso.parse(tv::DateFmt::today()) + 12 * 3600.0;
  tv::Transaction tx(db);
  for (int w = 0; w < kWatchers; ++w) {
    tv::Search s;
    s.origin = "OSL";
    s.destination = "BKK";
    s.name = "Watcher " + std::to_string(w);
    db.addSearch(s);
  }
  for (int n = 0; n < kHits; ++n) {
    const int dayOffset = ((n / kWatchers) % 5 == 0) ? -1 - n % 30 : n % 300;
    db.recordMatch(benchHit(1 + n % kWatchers, n, tv::DateFmt::iso.format(today + dayOffset * 86400.0)));
  }
  tx.commit();
  tv::settings::setLastPoll(R"({"at":1900000000,"checked":50,"newAlerts":3,"soldOut":1,"errors":[]})");
  return db;
}

// What the application state's reload reads: watchers, the newest 2,000 current hits, the unsold
// count per watcher and the last pass's summary.
void BM_ReloadQueries(benchmark::State& state) {
  tv::Database& db = filledStore();
  for (auto _ : state) {
    auto searches = db.listSearches();
    auto matches = db.recentMatches(2000);
    auto counts = db.activeMatchCounts();
    auto summary = tv::settings::lastPoll();
    benchmark::DoNotOptimize(searches);
    benchmark::DoNotOptimize(matches);
    benchmark::DoNotOptimize(counts);
    benchmark::DoNotOptimize(summary);
  }
}
BENCHMARK(BM_ReloadQueries)->Unit(benchmark::kMillisecond);

void BM_ListSearches(benchmark::State& state) {
  tv::Database& db = filledStore();
  for (auto _ : state) benchmark::DoNotOptimize(db.listSearches());
}
BENCHMARK(BM_ListSearches)->Unit(benchmark::kMillisecond);

void BM_RecentMatches2000(benchmark::State& state) {
  tv::Database& db = filledStore();
  for (auto _ : state) benchmark::DoNotOptimize(db.recentMatches(2000));
}
BENCHMARK(BM_RecentMatches2000)->Unit(benchmark::kMillisecond);

void BM_ActiveMatchCounts(benchmark::State& state) {
  tv::Database& db = filledStore();
  for (auto _ : state) benchmark::DoNotOptimize(db.activeMatchCounts());
}
BENCHMARK(BM_ActiveMatchCounts)->Unit(benchmark::kMillisecond);

// The whole reload of the application state, as after every pass and every change a view makes:
// the queries above, the rows made records, the summary read back and every field published.
void BM_AppStateReload(benchmark::State& state) {
  filledStore();
  tv::AppState& app = tv::AppState::shared();
  for (auto _ : state) {
    app.reload();
    benchmark::DoNotOptimize(app.matches().data());
  }
}
BENCHMARK(BM_AppStateReload)->Unit(benchmark::kMillisecond);

// A pass records each new hit by itself, every insert committing on its own.
void BM_Record1000HitsOneByOne(benchmark::State& state) {
  tv::Database& db = filledStore();
  const std::string day = tv::DateFmt::today();
  int n = kHits;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i, ++n) db.recordMatch(benchHit(1 + n % kWatchers, n, day));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Record1000HitsOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    // A store of its own in a throw-away data folder, closed before the folder goes.
    tv::test::TempHome home;
    benchmark::RunSpecifiedBenchmarks();
    tv::Database::resetShared();
  }
  benchmark::Shutdown();
  return 0;
}
