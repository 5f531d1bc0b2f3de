// For notification tests: a registered GIO application of the test's own, a fresh store for the
// settings, and the notifications the test session's recording server received from this process.
#include "NotifyRecording.hpp"

#include <cstdlib>
#include <sstream>

#include <gio/gio.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "RunTask.hpp"
#include "platform/NumText.hpp"
#include "store/Database.hpp"
#include "support/Notifier.hpp"

namespace tv::test {
namespace {

constexpr const char* kMarker = "tv-test-marker";

// The recording server logs the application name: one per process tells our lines from others'.
const std::string& appName() {
  static const std::string name = [] {
    std::string n = "tarvolind-test-" + num::toText(static_cast<std::int64_t>(getpid()));
    g_set_application_name(n.c_str());
    return n;
  }();
  return name;
}

GApplication* application() {
  static GApplication* app = [] {
    appName();
    GApplication* a = g_application_new("app.quorvane.tarvolind.Tests", G_APPLICATION_NON_UNIQUE);
    GError* err = nullptr;
    if (!g_application_register(a, nullptr, &err)) {
      ADD_FAILURE() << "cannot register the test application: " << (err ? err->message : "");
      g_clear_error(&err);
    }
    return a;
  }();
  return app;
}

}  // namespace

// Named first: a notification posted before any line was read must already carry this process's name.
NotifyLog::NotifyLog() {
  appName();
  skip_ = all().size();
}

std::vector<Notification> NotifyLog::all() const {
  std::vector<Notification> out;
  const char* path = std::getenv("TV_NOTIFY_LOG");
  if (!path) return out;
  std::istringstream lines(readFile(path));
  std::string line;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || j.value("app", "") != appName()) continue;
    out.push_back({j.value("summary", ""), j.value("body", ""), j.value("id", std::int64_t(0))});
  }
  return out;
}

std::vector<Notification> NotifyLog::received() const {
  auto a = all();
  return std::vector<Notification>(a.begin() + static_cast<std::ptrdiff_t>(std::min(skip_, a.size())), a.end());
}

bool NotifyLog::waitForCount(std::size_t n, std::chrono::milliseconds timeout) const {
  return spinUntil([&] { return received().size() >= n; }, timeout);
}

std::vector<Notification> NotifyLog::settle() const {
  Database::shared().set("native_notify", "1");
  Notifier::post(kMarker, kMarker);
  std::vector<Notification> got;
  bool seen = spinUntil([&] {
    got = received();
    for (const auto& n : got) {
      if (n.summary == kMarker) return true;
    }
    return false;
  });
  EXPECT_TRUE(seen) << "the marker notification never arrived";
  std::vector<Notification> before;
  for (const auto& n : got) {
    if (n.summary == kMarker) break;
    before.push_back(n);
  }
  return before;
}

NotifyTest::NotifyTest() {
  if (!std::getenv("TV_NOTIFY_LOG")) ADD_FAILURE() << "run inside tests/run-in-env";
  Database::resetShared();
  g_setenv("LC_ALL", "C", TRUE);
  Notifier::setApplication(application());
  Notifier::setClockForTesting(nullptr);
  Notifier::forgetRecentForTesting();
  log = NotifyLog();
}

NotifyTest::~NotifyTest() {
  Notifier::setClockForTesting(nullptr);
  Notifier::forgetRecentForTesting();
  g_unsetenv("LC_ALL");
  Database::resetShared();
}

void NotifyTest::setSetting(const std::string& key, const std::string& value) { Database::shared().set(key, value); }

}  // namespace tv::test
