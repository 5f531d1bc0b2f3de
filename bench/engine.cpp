// Engine benchmark: one leg run of a 30-leg watcher through the real web engine against the fake
// website with no added latency. Reports legs per minute, the engine's own time per leg (the run's
// time outside each page's load and data request), the main thread's CPU time per leg, and the
// peak memory of this process and of the web engine's helper processes.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FakeSite.hpp"
#include "RunTask.hpp"
#include "SASEngineTestPeer.hpp"
#include "TempHome.hpp"
#include "WebToolkit.hpp"
#include "engine/web/SASEngine.hpp"
#include "models/DateFmt.hpp"
#include "platform/HostSettings.hpp"
#include "platform/web/LoadEvents.hpp"
#include "store/Database.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLegs = 30;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double threadCpuMs() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double selfPeakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024.0;
}

// The peak resident size (VmHWM) of a process, in MiB; 0 when it cannot be read.
double peakMbOf(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// The summed peaks of this process's descendants (WebKit's web and network processes).
double helpersPeakMb() {
  std::vector<std::pair<std::string, std::string>> procs;  // pid, parent
  if (DIR* d = opendir("/proc")) {
    while (dirent* e = readdir(d)) {
      std::string pid = e->d_name;
      if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat("/proc/" + pid + "/stat");
      std::string s((std::istreambuf_iterator<char>(stat)), {});
      auto close = s.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(s.substr(close + 2));
      std::string state, parent;
      rest >> state >> parent;
      procs.emplace_back(pid, parent);
    }
    closedir(d);
  }
  std::vector<std::string> ours{std::to_string(getpid())};
  double total = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    for (const auto& [pid, parent] : procs) {
      if (parent != ours[i]) continue;
      ours.push_back(pid);
      total += peakMbOf(pid);
    }
  }
  return total;
}

std::string dayAhead(int n) {
  std::string d = tv::DateFmt::iso.format(tv::dateNow() + 86400.0 * (30 + n));
  std::erase(d, '-');
  return d;
}

// Built once per process: a fresh data folder, the fake website, a signed-in engine.
struct Bed {
  tv::test::TempHome home;
  tv::test::FakeSite site;
  tv::LoginState state;
  std::unique_ptr<tv::SASEngine> engine;
  bool ready = false;

  Bed() {
    if (!site.start()) return;
    site.applyEnv();
    tv::HostSettings::reloadForTests();
    tv::Database::shared().set("native_notify", "0");
    site.setData(tv::test::DataForm::Award, "OSL", "BKK", "", site.fixture("award-one-flight.json"));
    tv::EngineOptions o;
    o.state = &state;
    tv::test::startWebToolkit();
    engine = std::make_unique<tv::SASEngine>(std::move(o));
    tv::SASEngineTestPeer peer(*engine);
    tv::web::LoadEvents events(peer.webView());
    bool finished = false;
    events.signalChanged().connect([&](WebKitLoadEvent ev, const std::string&) { finished |= ev == WEBKIT_LOAD_FINISHED; });
    webkit_web_view_load_uri(peer.webView(), site.quickSignInUrl().c_str());
    ready = tv::test::spinUntil([&] { return finished && site.liveSessions() > 0; }, std::chrono::seconds(20));
    // A fresh session and a fresh prune: the run measures the legs, not the renewal.
    peer.setLastSessionRefresh(peer.now());
    peer.setLastCookiePrune(peer.now());
  }
};

Bed& bed() {
  static Bed b;
  return b;
}

void BM_LegRun30(benchmark::State& st) {
  Bed& b = bed();
  if (!b.ready) {
    st.SkipWithError("the fake website or the sign-in did not come up");
    return;
  }
  std::vector<tv::LegGroup> legs{{"OSL", "BKK", {}}};
  for (int i = 0; i < kLegs; ++i) legs[0].days.push_back(dayAhead(i));

  // Per leg: the page load's start (first load event after the leg's progress call) and the
  // arrival of its data; the time between them is the website's, the rest the engine's.
  std::optional<Clock::time_point> loadStart;
  bool awaitingLoad = false;
  double websiteMs = 0;
  tv::web::LoadEvents events(tv::SASEngineTestPeer(*b.engine).webView());
  events.signalChanged().connect([&](WebKitLoadEvent ev, const std::string&) {
    if (ev == WEBKIT_LOAD_STARTED && awaitingLoad) {
      loadStart = Clock::now();
      awaitingLoad = false;
    }
  });
  auto conn = tv::SASEngineTestPeer(*b.engine).signalCaptured().connect([&](const tv::CapturedResponse&) {
    if (loadStart) websiteMs += ms(Clock::now() - *loadStart);
    loadStart.reset();
  });

  double totalMs = 0, ownMs = 0, cpuMs = 0;
  std::int64_t legsDone = 0;
  for (auto _ : st) {
    websiteMs = 0;
    double cpu0 = threadCpuMs();
    auto t0 = Clock::now();
    auto progress = [&](const tv::LegEvent& e) {
      if (e.kind == tv::LegEvent::Kind::lookingUp) awaitingLoad = true;
    };
    auto run = b.engine->fetchLegs(legs, tv::ResponseForm::award, {}, progress);
    auto result = tv::test::runTask(std::move(run), std::chrono::minutes(5)).texts;
    double wall = ms(Clock::now() - t0);
    cpuMs += threadCpuMs() - cpu0;
    std::int64_t got = 0;
    for (const auto& [day, text] : result["OSL-BKK"]) got += text.has_value();
    if (got != kLegs) st.SkipWithError("a leg brought no data");
    totalMs += wall;
    ownMs += wall - websiteMs;
    legsDone += kLegs;
    st.SetIterationTime(wall / 1000.0);
  }
  conn.disconnect();
  if (legsDone == 0) return;
  st.counters["legs_per_min"] = legsDone / (totalMs / 60000.0);
  st.counters["own_ms_per_leg"] = ownMs / legsDone;
  st.counters["cpu_ms_per_leg"] = cpuMs / legsDone;
  st.counters["peak_rss_mb"] = selfPeakMb();
  st.counters["helpers_peak_mb"] = helpersPeakMb();
}
BENCHMARK(BM_LegRun30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
