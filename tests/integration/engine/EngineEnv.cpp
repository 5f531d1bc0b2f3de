// The integration tests' shared set-up.
#include "EngineEnv.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gio/gio.h>
#include <nlohmann/json.hpp>

#include "RunTask.hpp"
#include "models/DateFmt.hpp"
#include "platform/NumText.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "support/Notifier.hpp"

namespace tv::test {

namespace {

std::string appName() { return "tv-engine-test-" + num::toText(static_cast<std::int64_t>(getpid())); }

// The notifier sends through the default application, which must be registered on the test bus.
class NotifyApp : public ::testing::Environment {
public:
  void SetUp() override {
    g_set_application_name(appName().c_str());
    app_ = g_application_new("app.quorvane.tarvolind.enginetest", G_APPLICATION_NON_UNIQUE);
    GError* err = nullptr;
    if (!g_application_register(app_, nullptr, &err)) {
      std::string m = err ? err->message : "?";
      g_clear_error(&err);
      g_printerr("cannot register the test application: %s\n", m.c_str());
    }
    Notifier::setApplication(app_);
  }
  void TearDown() override {
    Notifier::setApplication(nullptr);
    g_clear_object(&app_);
  }

private:
  GApplication* app_ = nullptr;
};

[[maybe_unused]] auto* const env = ::testing::AddGlobalTestEnvironment(new NotifyApp);

}  // namespace

std::vector<Posted> postedNotifications() {
  std::vector<Posted> out;
  const char* path = std::getenv("TV_NOTIFY_LOG");
  if (!path) return out;
  std::ifstream in(path);
  std::string line;
  const std::string me = appName();
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || j.value("app", "") != me) continue;
    out.push_back({j.value("summary", ""), j.value("body", "")});
  }
  return out;
}

std::vector<Posted> waitForNotifications(std::size_t n, int timeoutMs) {
  std::vector<Posted> got;
  spinUntil([&] { return (got = postedNotifications()).size() >= n; }, std::chrono::milliseconds(timeoutMs));
  return got;
}

std::vector<Posted> settledNotifications(std::size_t skip) {
  spinFor(std::chrono::milliseconds(300));
  auto all = postedNotifications();
  return {all.begin() + static_cast<long>(std::min(skip, all.size())), all.end()};
}

void EngineTest::SetUp() {
  Database::resetShared();
  AppState::resetShared();
  Notifier::forgetRecentForTesting();
  setLegEngine(&engine);
  // A closed port on the loopback: the end-of-pass report and refresh fail at once.
  Database::shared().set("community_url", "http://127.0.0.1:9/");
  notesBefore = postedNotifications().size();
}

void EngineTest::TearDown() {
  // Let the fire-and-forget reports of the last pass end before the store goes away.
  spinFor(std::chrono::milliseconds(50));
  setLegEngine(nullptr);
  Database::resetShared();
  AppState::resetShared();
}

std::int64_t EngineTest::addWatcher(Search s) { return Database::shared().addSearch(s).value_or(0); }

Search EngineTest::watcher(std::int64_t id) {
  for (auto& s : Database::shared().listSearches()) {
    if (s.id == id) return s;
  }
  return {};
}

std::string EngineTest::day(int offset) {
  // From today's noon, so a change of daylight saving time never moves the day.
  Date noon = DateFmt::iso.parse(DateFmt::today()).value_or(dateNow()) + 12 * 3600.0;
  return DateFmt::iso.format(noon + offset * 86400.0);
}

std::string EngineTest::compactDay(int offset) {
  std::string d = day(offset);
  std::string out;
  for (char c : d) {
    if (c != '-') out += c;
  }
  return out;
}

PollSummary EngineTest::pass() { return runTask(worker.pollOnce(), std::chrono::seconds(20)); }

}  // namespace tv::test
