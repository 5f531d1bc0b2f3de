// A polling pass over 20 watchers and 1,200 legs through an engine that answers at once with award
// responses of realistic size: the worker's own time per leg (parsing, matching, store writes,
// notifications, the sold-out sweep and the closing reload).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gio/gio.h>

#include "StateWorker.hpp"
#include "../tests/integration/engine/FakeEngine.hpp"
#include "../tests/integration/engine/FareTexts.hpp"
#include "TempHome.hpp"
#include "engine/Worker.hpp"
#include "models/DateFmt.hpp"
#include "platform/Spawn.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "support/Notifier.hpp"

namespace {

constexpr int kWatchers = 20;
constexpr int kDays = 60;  // 20 × 60 = 1,200 legs, each watcher exactly one batch
constexpr int kFlightsPerDay = 30;
const char* const kDests[kWatchers] = {"BKK", "ARN", "CPH", "LHR", "CDG", "FRA", "AMS", "HEL", "KEF", "MAD",
                                       "BCN", "FCO", "ATH", "IST", "DXB", "JFK", "EWR", "ORD", "LAX", "MIA"};

std::string dayText(int offset) {
  tv::Date noon = *tv::DateFmt::iso.parse(tv::DateFmt::today()) + 12 * 3600.0;
  return tv::DateFmt::iso.format(noon + offset * 86400.0);
}

std::string compact(std::string d) {
  std::erase(d, '-');
  return d;
}

// Thirty flights per day; one has business seats, so each leg brings one hit the first time.
std::string dayResponse(const std::string& dest, const std::string& day) {
  std::vector<tv::test::FlightSpec> flights;
  for (int f = 0; f < kFlightsPerDay; ++f) {
    auto flight = tv::test::flightOn(day, "OSL", dest, "SK" + std::to_string(1400 + f) + ",SK" + std::to_string(900 + f),
                                   {{"economy", 9}, {"premeco", 0}, {"business", f == 0 ? 2 : 0}, {"first", 0}});
    flight.stops = {"CPH"};
    flights.push_back(flight);
  }
  return tv::test::awardText(flights);
}

tv::Task<void> markWhenDone(tv::Task<tv::PollSummary> pass, std::shared_ptr<bool> done) {
  co_await std::move(pass);
  *done = true;
}

// Runs the loop flat out: the fake engine's captures are zero-length timeouts, dispatched at once.
void runLoopUntilDone(tv::Task<tv::PollSummary> pass) {
  auto done = std::make_shared<bool>(false);
  tv::spawn("bench pass", markWhenDone(std::move(pass), done));
  while (!*done) g_main_context_iteration(nullptr, TRUE);
}

// The notifier sends through a registered application, as in the running program.
GApplication* notifyApp() {
  static GApplication* app = [] {
    GApplication* a = g_application_new("app.quorvane.tarvolind.benchpass", G_APPLICATION_NON_UNIQUE);
    g_application_register(a, nullptr, nullptr);
    tv::Notifier::setApplication(a);
    return a;
  }();
  return app;
}

struct PassBench {
  PassBench() {
    notifyApp();
    for (int w = 0; w < kWatchers; ++w) {
      for (int d = 1; d <= kDays; ++d) {
        std::string day = dayText(d);
        texts[std::string("OSL-") + kDests[w] + "/" + compact(day)] = dayResponse(kDests[w], day);
      }
    }
    engine.answer = [this](const std::string& o, const std::string& d, const std::string& day) {
      auto it = texts.find(o + "-" + d + "/" + day);
      return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    tv::setLegEngine(&engine);
  }
  ~PassBench() { tv::setLegEngine(nullptr); }

  // A fresh store with the 20 watchers.
  void freshStore() {
    tv::Database::resetShared();
    home.reset();
    home.emplace();
    tv::AppState::resetShared();
    tv::Notifier::forgetRecentForTesting();
    auto& db = tv::Database::shared();
    db.set("share_hits", "0");  // the end-of-pass report is fire-and-forget; keep the network out
    for (int w = 0; w < kWatchers; ++w) {
      tv::Search s;
      s.origin = "OSL";
      s.destination = kDests[w];
      s.dateFrom = dayText(1);
      s.dateTo = dayText(kDays);
      s.includePartners = true;
      db.addSearch(s);
    }
  }

  std::map<std::string, std::string> texts;
  std::optional<tv::test::TempHome> home;
  tv::test::FakeEngine engine;
  tv::test::StateWorker worker;
};

void perLeg(benchmark::State& state) {
  state.counters["time_per_leg"] = benchmark::Counter(static_cast<double>(kWatchers * kDays),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

// Every leg brings a new hit: a store insert, a seen row and a notification each.
void BM_FirstPass(benchmark::State& state) {
  PassBench b;
  for (auto _ : state) {
    state.PauseTiming();
    b.freshStore();
    state.ResumeTiming();
    runLoopUntilDone(b.worker.pollOnce());
  }
  perLeg(state);
  tv::Database::resetShared();
}
BENCHMARK(BM_FirstPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The steady state: every fare is known, every seen row rewritten and swept.
void BM_RepeatPass(benchmark::State& state) {
  PassBench b;
  b.freshStore();
  runLoopUntilDone(b.worker.pollOnce());
  for (auto _ : state) runLoopUntilDone(b.worker.pollOnce());
  perLeg(state);
  tv::Database::resetShared();
}
BENCHMARK(BM_RepeatPass)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
