// Start-up benchmark of the whole application, each trial in fresh processes and a fresh data
// folder against the fake website (served from this process, the web view's proxy):
//  - first_frame_ms: from the spawn of the application's process to its main window's first frame;
//  - app_peak_mb: the peak resident memory of the application's process plus WebKit's helper
//    processes, measured when its first pass (one watcher, 30 award legs) has ended;
//  - engine_peak_mb: bench_engine's peak (process plus helpers) for the same 30 legs, run beside it;
//  - over_engine_mb: the difference.
// Each figure is the median of three trials. The program runs itself as the trials' children:
// "--sign-in" seeds the store and signs the web view in, "--app" runs the application.
#include <benchmark/benchmark.h>

#include <glib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glibmm/main.h>
#include <nlohmann/json.hpp>

#include "FakeSite.hpp"
#include "SASEngineTestPeer.hpp"
#include "TempHome.hpp"
#include "WebToolkit.hpp"
#include "app/MainWindow.hpp"
#include "app/TarvolindApp.hpp"
#include "engine/Worker.hpp"
#include "engine/web/SASEngine.hpp"
#include "models/DateFmt.hpp"
#include "platform/web/LoadEvents.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"

namespace {

constexpr int kLegs = 30;
constexpr int kTrials = 3;
std::string selfPath;

// ---- Memory of a process tree ---------------------------------------------------------------

double peakMbOf(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0;
}

// This process's peak and the summed peaks of its descendants (WebKit's web and network processes).
double treePeakMb() {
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
  double total = peakMbOf(ours[0]);
  for (std::size_t i = 0; i < ours.size(); ++i) {
    for (const auto& [pid, parent] : procs) {
      if (parent != ours[i]) continue;
      ours.push_back(pid);
      total += peakMbOf(pid);
    }
  }
  return total;
}

void report(const std::string& line) {
  if (const char* path = std::getenv("TV_STARTUP_REPORT")) {
    std::ofstream(path, std::ios::app) << line << "\n";
  }
}

// ---- The children ----------------------------------------------------------------------------

// Seeds the store (onboarded, one watcher of 30 award legs) and signs the web view in; the site's
// session cookie lasts, so the application finds the login in the same data folder.
int signInChild() {
  auto& db = tv::Database::shared();
  db.set("onboarded", "1");
  db.set("native_notify", "0");
  db.set("share_hits", "0");
  tv::Search w;
  w.name = "Bangkok";
  w.origin = "OSL";
  w.destination = "BKK";
  w.cabins = {"business"};
  w.dateFrom = tv::DateFmt::iso.format(tv::dateNow() + 86400.0 * 30);
  w.dateTo = tv::DateFmt::iso.format(tv::dateNow() + 86400.0 * (30 + kLegs - 1));
  w.includePartners = true;
  if (!db.addSearch(w)) return 2;

  tv::test::startWebToolkit();
  tv::SASEngine engine;
  tv::SASEngineTestPeer peer(engine);
  tv::web::LoadEvents events(peer.webView());
  bool finished = false;
  events.signalChanged().connect([&](WebKitLoadEvent ev, const std::string&) { finished |= ev == WEBKIT_LOAD_FINISHED; });
  const char* site = std::getenv("TARVOLIND_SITE_URL");
  webkit_web_view_load_uri(peer.webView(), (std::string(site ? site : "") + "/__test/quick-signin?returnTo=%2F").c_str());
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!finished && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
  // Let the network process write the cookie to its store.
  auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < settle) g_main_context_iteration(nullptr, FALSE), g_usleep(1000);
  return finished ? 0 : 3;
}

// The application as `tarvolind` runs it, reporting its first frame and its memory after the
// first pass; it quits then.
int appChild() {
  auto app = tv::app::TarvolindApp::create();
  bool framed = false;
  app->signal_activate().connect(
      [&] {
        auto* w = app->mainWindow();
        if (!w || framed) return;
        framed = true;
        w->signalFirstFrame().connect([w] { report("frame " + std::to_string(w->firstFrameAt())); });
      },
      true);
  bool sawPass = false;
  auto poll = Glib::signal_timeout().connect(
      [&] {
        if (!app->mainWindow()) return true;
        auto& worker = tv::Worker::shared();
        sawPass = sawPass || worker.isRunning();
        const auto& last = tv::AppState::shared().lastPoll();
        if (!sawPass || worker.isRunning() || !last) return true;
        report("pass " + std::to_string(last->fetched) + " " + std::to_string(last->newAlerts));
        report("memory " + std::to_string(treePeakMb()));
        app->quit();
        return false;
      },
      20);
  auto limit = Glib::signal_timeout().connect_seconds(
      [&] {
        report("timeout");
        app->quit();
        return false;
      },
      120);
  int rc = app->run(0, nullptr);
  poll.disconnect();
  limit.disconnect();
  return rc;
}

// ---- The parent --------------------------------------------------------------------------------

struct Child {
  int status = -1;
  bool ended = false;
};

// Runs a child to its end while this process's loop serves the fake website; -1 on time-out.
int runChild(std::vector<std::string> args, gint64* spawnedAt = nullptr, bool quiet = false) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  GPid pid = 0;
  if (spawnedAt) *spawnedAt = g_get_monotonic_time();
  const auto flags = GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | (quiet ? G_SPAWN_STDOUT_TO_DEV_NULL : 0));
  if (!g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, &pid, nullptr))
    return -1;
  Child c;
  g_child_watch_add(
      pid,
      [](GPid p, gint st, gpointer data) {
        auto* ch = static_cast<Child*>(data);
        ch->status = WIFEXITED(st) ? WEXITSTATUS(st) : 128;
        ch->ended = true;
        g_spawn_close_pid(p);
      },
      &c);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (!c.ended && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
  if (!c.ended) {
    kill(pid, SIGKILL);
    while (!c.ended) g_main_context_iteration(nullptr, TRUE);
    return -1;
  }
  return c.status;
}

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::optional<double> field(const std::vector<std::string>& lines, const std::string& key, int index = 0) {
  for (const auto& l : lines) {
    std::istringstream s(l);
    std::string k;
    s >> k;
    if (k != key) continue;
    double v = 0;
    for (int i = 0; i <= index; ++i) s >> v;
    return v;
  }
  return std::nullopt;
}

// bench_engine's peak for one run of the same 30 legs, from its own counters.
std::optional<double> engineBenchPeakMb(const std::string& dir) {
  std::string json = dir + "/engine.json";
  std::string engine = selfPath.substr(0, selfPath.rfind('/') + 1) + "bench_engine";
  if (runChild({engine, "--benchmark_min_time=0.01", "--benchmark_out_format=json", "--benchmark_out=" + json}, nullptr,
               true) != 0)
    return std::nullopt;
  std::ifstream in(json);
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("benchmarks") || doc["benchmarks"].empty()) return std::nullopt;
  const auto& b = doc["benchmarks"][0];
  if (!b.contains("peak_rss_mb") || !b.contains("helpers_peak_mb")) return std::nullopt;
  return b["peak_rss_mb"].get<double>() + b["helpers_peak_mb"].get<double>();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_StartUp(benchmark::State& st) {
  tv::test::FakeSite site;
  if (!site.start()) {
    st.SkipWithError("the fake website did not start");
    return;
  }
  site.setData(tv::test::DataForm::Award, "OSL", "BKK", "", site.fixture("award-one-flight.json"));
  for (const auto& [k, v] : site.env()) setenv(k.c_str(), v.c_str(), 1);
  setenv("GDK_BACKEND", "x11", 1);

  std::vector<double> frames, apps, engines;
  for (auto _ : st) {
    for (int t = 0; t < kTrials; ++t) {
      tv::test::TempHome home;  // the children's data and cache folders
      const std::string reportPath = home.root() + "/report.txt";
      setenv("TV_STARTUP_REPORT", reportPath.c_str(), 1);
      if (runChild({selfPath, "--sign-in"}) != 0) {
        st.SkipWithError("the sign-in did not finish");
        return;
      }
      gint64 spawned = 0;
      int rc = runChild({selfPath, "--app"}, &spawned);
      auto lines = readLines(reportPath);
      auto frame = field(lines, "frame");
      auto memory = field(lines, "memory");
      auto fetched = field(lines, "pass");
      if (rc != 0 || !frame || !memory || !fetched || *fetched < kLegs) {
        st.SkipWithError("the application did not draw, or its first pass did not bring the 30 legs");
        return;
      }
      frames.push_back((*frame - spawned) / 1000.0);
      apps.push_back(*memory);
      auto engine = engineBenchPeakMb(home.root());
      if (!engine) {
        st.SkipWithError("bench_engine did not report its peak");
        return;
      }
      engines.push_back(*engine);
    }
    st.SetIterationTime(median(frames) / 1000.0);
  }
  unsetenv("TV_STARTUP_REPORT");
  st.counters["first_frame_ms"] = median(frames);
  st.counters["app_peak_mb"] = median(apps);
  st.counters["engine_peak_mb"] = median(engines);
  std::vector<double> over;
  for (std::size_t i = 0; i < apps.size(); ++i) over.push_back(apps[i] - engines[i]);
  st.counters["over_engine_mb"] = median(over);
}
BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  selfPath = argv[0];
  if (argc > 1 && std::string(argv[1]) == "--sign-in") return signInChild();
  if (argc > 1 && std::string(argv[1]) == "--app") return appChild();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
