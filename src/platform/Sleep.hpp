// sleep(): a task wait on a GLib timeout, ended early (with Cancelled) when its task is cancelled.
#pragma once

#include <chrono>
#include <coroutine>

#include <glib.h>

#include "platform/Task.hpp"

namespace tv {

class SleepAwaiter {
public:
  explicit SleepAwaiter(std::chrono::milliseconds d) : delay_(d) {}
  SleepAwaiter(const SleepAwaiter&) = delete;
  ~SleepAwaiter();
  bool await_ready() const noexcept { return false; }
  template <class P>
  bool await_suspend(std::coroutine_handle<P> h) {
    return start(h, cancelStateOf(h));
  }
  void await_resume();

private:
  bool start(std::coroutine_handle<> h, CancelPtr cancel);
  static gboolean fired(gpointer self);

  std::chrono::milliseconds delay_;
  std::coroutine_handle<> waiter_;
  CancelPtr cancel_;
  guint source_ = 0;
  int cancelId_ = 0;
  bool cancelled_ = false;
};

// Waits at least `d` (a negative wait counts as none; it still yields to the loop once).
inline SleepAwaiter sleep(std::chrono::milliseconds d) { return SleepAwaiter(d); }

// Waits for `seconds` of floating-point time: clamped to [0, 30 days] first, so an infinite, NaN or
// huge value never reaches an undefined conversion or overflows a GLib timer.
SleepAwaiter sleepSeconds(double seconds);

}  // namespace tv
