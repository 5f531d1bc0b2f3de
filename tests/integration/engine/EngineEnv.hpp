// The integration tests' shared set-up: a registered GIO application for the notifications, the
// notifications this process posted (read from the recorder's log), and a store per test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateWorker.hpp"
#include "FakeEngine.hpp"
#include "TempHome.hpp"
#include "engine/Worker.hpp"

namespace tv::test {

struct Posted {
  std::string summary;
  std::string body;
};

// Every notification this process posted so far, in order (other test processes share the log).
std::vector<Posted> postedNotifications();
// Waits until at least `n` notifications of this process are in the log; returns them.
std::vector<Posted> waitForNotifications(std::size_t n, int timeoutMs = 5000);
// Lets posted notifications reach the recorder, then returns those after the first `skip`.
std::vector<Posted> settledNotifications(std::size_t skip = 0);

// A fresh store and notifier memory, the fake engine plugged in and sharing pointed at a closed port,
// so no test reaches a network.
class EngineTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Stores a watcher (enabled) and returns its id.
  std::int64_t addWatcher(Search s);
  Search watcher(std::int64_t id);
  // The day `offset` days from today, "yyyy-MM-dd" and "yyyyMMdd".
  static std::string day(int offset);
  static std::string compactDay(int offset);
  // Runs one pass to its end.
  PollSummary pass();

  TempHome home;
  FakeEngine engine;
  test::StateWorker worker;
  std::size_t notesBefore = 0;
};

}  // namespace tv::test
