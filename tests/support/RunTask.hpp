// runTask(): runs a task on the GLib main loop until it ends, with a hard time-out, for tests.
#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

#include <glib.h>

#include "platform/Spawn.hpp"
#include "platform/Task.hpp"

namespace tv::test {

struct TimedOut : std::runtime_error {
  TimedOut() : std::runtime_error("task did not finish in time") {}
};

// Spins the default main context until `pred` holds or `timeout` passes; returns whether it held.
template <class Pred>
bool spinUntil(Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    g_main_context_iteration(nullptr, FALSE);
    if (!pred()) g_usleep(200);
  }
  return true;
}

// Spins the loop for `d`, letting timers and idle sources run.
inline void spinFor(std::chrono::milliseconds d) {
  spinUntil([] { return false; }, d);
}

namespace detail {
template <class T>
Task<void> capture(Task<T> t, std::optional<T>& out, std::exception_ptr& err) {
  try {
    out.emplace(co_await std::move(t));
  } catch (...) {
    err = std::current_exception();
  }
}
inline Task<void> captureVoid(Task<void> t, bool& done, std::exception_ptr& err) {
  try {
    co_await std::move(t);
  } catch (...) {
    err = std::current_exception();
  }
  done = true;
}
}  // namespace detail

// Runs `t` to its end and returns its value; rethrows its exception; throws TimedOut after `timeout`.
template <class T>
T runTask(Task<T> t, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  std::optional<T> out;
  std::exception_ptr err;
  auto h = spawn("test", detail::capture<T>(std::move(t), out, err));
  if (!spinUntil([&] { return out.has_value() || err; }, timeout)) {
    h.cancel();
    spinUntil([&] { return !h.running(); }, std::chrono::seconds(2));
    throw TimedOut();
  }
  if (err) std::rethrow_exception(err);
  return std::move(*out);
}

inline void runTask(Task<void> t, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  bool done = false;
  std::exception_ptr err;
  auto h = spawn("test", detail::captureVoid(std::move(t), done, err));
  if (!spinUntil([&] { return done; }, timeout)) {
    h.cancel();
    spinUntil([&] { return !h.running(); }, std::chrono::seconds(2));
    throw TimedOut();
  }
  if (err) std::rethrow_exception(err);
}

}  // namespace tv::test
