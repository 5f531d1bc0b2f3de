// Hits page benchmarks: grouping and ordering the hits the state holds at its cap plus shared hits,
// the page's sync after a reload that changed nothing and after one that added a hit, and the
// first build of the page with every journey closed.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "TempHome.hpp"
#include "models/DateFmt.hpp"
#include "platform/ui/Toolkit.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "store/Transaction.hpp"
#include "views/hits/HitsPageView.hpp"
#include "views/hits/model/Journeys.hpp"
#include "views/tl/Theme.hpp"

namespace {

constexpr int kWatchers = 50;
constexpr int kOwnHits = 2000;
constexpr int kSharedHits = 500;

struct Place {
  const char* code;
  const char* city;
};
constexpr std::array<Place, 6> kOrigins{{{"OSL", "Oslo"}, {"BGO", "Bergen"}, {"TRD", "Trondheim"},
                                         {"ARN", "Stockholm"}, {"CPH", "København"}, {"SVG", "Stavanger"}}};
constexpr std::array<Place, 17> kDestinations{
    {{"JFK", "New York"}, {"EWR", "Newark"}, {"ORD", "Chicago"}, {"LAX", "Los Angeles"}, {"MIA", "Miami"},
     {"BKK", "Bangkok"}, {"NRT", "Tokyo"}, {"SIN", "Singapore"}, {"DXB", "Dubai"}, {"CPT", "Cape Town"},
     {"SYD", "Sydney"}, {"GIG", "Rio de Janeiro"}, {"LHR", "London"}, {"CDG", "Paris"}, {"FCO", "Roma"},
     {"BCN", "Barcelona"}, {"ATH", "Aten"}}};

std::string dayText(int offset) {
  const tv::Date noon = *tv::DateFmt::iso.parse(tv::DateFmt::today()) + 12 * 3600.0;
  return tv::DateFmt::iso.format(noon + offset * 86400.0);
}

tv::Search benchWatcher(int w) {
  tv::Search s;
  s.name = "Overvåker " + std::to_string(w);
  s.origin = kOrigins[w % kOrigins.size()].code;
  s.destination = kDestinations[w % kDestinations.size()].code;
  s.dateFrom = dayText(1);
  s.dateTo = dayText(120);
  if (w % 2 == 0) {
    s.returnDateFrom = dayText(5);
    s.returnDateTo = dayText(150);
  }
  return s;
}

// Hit `n` of watcher `w`: out or home on a round trip, every twentieth a sold-out record.
tv::Match benchHit(std::int64_t searchId, int w, int n) {
  const Place& o = kOrigins[w % kOrigins.size()];
  const Place& d = kDestinations[w % kDestinations.size()];
  const bool home = w % 2 == 0 && n % 3 == 0;
  const Place& from = home ? d : o;
  const Place& to = home ? o : d;
  const std::string day = dayText(1 + n % 120);
  tv::Match m;
  m.searchId = searchId;
  m.route = std::string(from.code) + "-" + to.code;
  m.key = day + "-" + m.route + "-SK" + std::to_string(900 + n % 97);
  m.fromCity = from.city;
  m.toCity = to.city;
  m.depart = day.substr(8, 2) + "." + day.substr(5, 2) + " 07:45";
  m.arrive = day.substr(8, 2) + "." + day.substr(5, 2) + " 16:10";
  m.stopsText = n % 4 == 0 ? "1 stopp" : "direkte";
  m.flight = "SK" + std::to_string(900 + n % 97);
  m.durationMinutes = 505;
  m.cabin = n % 3 == 0 ? "economy" : "business";
  m.seats = 1 + n % 4;
  m.points = 30000 + n % 50 * 1000;
  m.travelDate = day;
  m.bookingURL = "https://www.flysas.com/no-no/book/flights?n=" + std::to_string(n);
  m.foundAt = tv::dateNow() - 60.0 * n;
  if (n % 20 == 7) {
    m.key += ":soldout";
    m.route += " " + day + " · " + m.flight;
    m.fromCity.clear();
    m.toCity.clear();
    m.soldOut = true;
  }
  return m;
}

// The shared store filled once per process: 50 watchers and 2,000 current hits.
tv::AppState& filledState() {
  static bool filled = false;
  if (!filled) {
    filled = true;
    tv::Database& db = tv::Database::shared();
    tv::Transaction tx(db);
    for (int w = 0; w < kWatchers; ++w) db.addSearch(benchWatcher(w));
    for (int n = kOwnHits - 1; n >= 0; --n) db.recordMatch(benchHit(1 + n % kWatchers, n % kWatchers, n));
    tx.commit();
    tv::AppState::shared().reload();
  }
  return tv::AppState::shared();
}

// Shared hits as fetched: no watcher, on the watchers' routes.
std::vector<tv::Match> sharedHits() {
  std::vector<tv::Match> out;
  for (int n = 0; n < kSharedHits; ++n) {
    tv::Match m = benchHit(0, n % kWatchers, kOwnHits + n * 7 + 1);
    m.soldOut = false;
    m.isCommunity = true;
    m.id = 1000000 + n;
    out.push_back(std::move(m));
  }
  return out;
}

// Filtering, grouping into journeys, ordering and the region sections, as one drawing of the
// page in region order does.
void BM_GroupAndOrder(benchmark::State& state) {
  tv::AppState& app = filledState();
  const std::vector<tv::Match> shared = sharedHits();
  tv::HitsPage::ViewState view;
  std::size_t journeys = 0;
  for (auto _ : state) {
    auto shown = tv::HitsPage::filtered(app.matches(), shared, view);
    auto list = tv::HitsPage::journeys(std::move(shown), app.searches(), view);
    journeys = list.size();
    auto sections = tv::HitsPage::regionSections(std::move(list));
    benchmark::DoNotOptimize(sections.data());
  }
  state.counters["journeys"] = static_cast<double>(journeys);
}
BENCHMARK(BM_GroupAndOrder)->Unit(benchmark::kMillisecond);

void BM_PageSyncUnchanged(benchmark::State& state) {
  tv::AppState& app = filledState();
  tv::ui::HitsPageView page(app);
  for (auto _ : state) {
    state.PauseTiming();
    app.reload();
    state.ResumeTiming();
    page.sync();
  }
  state.counters["journeys"] = static_cast<double>(page.journeySections().size());
}
BENCHMARK(BM_PageSyncUnchanged)->Unit(benchmark::kMillisecond);

void BM_PageSyncOneHitAdded(benchmark::State& state) {
  tv::AppState& app = filledState();
  tv::ui::HitsPageView page(app);
  int n = kOwnHits + kSharedHits * 8;
  for (auto _ : state) {
    state.PauseTiming();
    tv::Database::shared().recordMatch(benchHit(1 + n % kWatchers, n % kWatchers, n));
    ++n;
    app.reload();
    state.ResumeTiming();
    page.sync();
  }
}
BENCHMARK(BM_PageSyncOneHitAdded)->Unit(benchmark::kMillisecond);

// The page made anew, as when the sidebar's hits entry is chosen: every journey closed.
void BM_PageFirstBuild(benchmark::State& state) {
  tv::AppState& app = filledState();
  for (auto _ : state) {
    auto page = std::make_unique<tv::ui::HitsPageView>(app);
    benchmark::DoNotOptimize(page.get());
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PageFirstBuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The widgets need a display: run under tests/run-in-env.
  tv::ui::startToolkit();
  tv::ui::Theme::install();
  {
    // A store of its own in a throw-away data folder, closed before the folder goes.
    tv::test::TempHome home;
    tv::Database::resetShared();
    tv::AppState::resetShared();
    tv::Database::shared().set("native_notify", "0");
    benchmark::RunSpecifiedBenchmarks();
    tv::Database::resetShared();
  }
  benchmark::Shutdown();
  return 0;
}
