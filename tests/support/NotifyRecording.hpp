// For notification tests: a registered GIO application of the test's own, a fresh store for the
// settings, and the notifications the test session's recording server received from this process.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempHome.hpp"

typedef struct _GApplication GApplication;

namespace tv::test {

struct Notification {
  std::string summary;
  std::string body;
  std::int64_t id = 0;
};

// Our lines of $TV_NOTIFY_LOG (other test programs write to it at the same time), from the moment
// this object was made.
class NotifyLog {
public:
  NotifyLog();
  std::vector<Notification> received() const;
  // Spins the loop until `n` notifications came; false after `timeout`.
  bool waitForCount(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Posts a marker through Notifier::post and waits for it: everything posted before it has arrived
  // by then, so what came before the marker is all there is. Returns the notifications before it.
  std::vector<Notification> settle() const;

private:
  std::vector<Notification> all() const;
  std::size_t skip_ = 0;
};

// A fresh store (settings) and a registered application the notifier sends through; the C locale
// for numbers unless a test sets another.
class NotifyTest : public ::testing::Test {
protected:
  NotifyTest();
  ~NotifyTest() override;
  void setSetting(const std::string& key, const std::string& value);

  TempHome home;
  NotifyLog log;
};

}  // namespace tv::test
