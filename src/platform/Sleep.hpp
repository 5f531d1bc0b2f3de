// sleep(): a task wait on a GLib timeout, ended early (with Cancelled) when its task is cancelled.
#pragma once

#include <chrono>
#include <coroutine>

#include <glib.h>

#include "platform/Task.hpp"

namespace tv {

class SleepAwaiter {
public:
  // Negative and not-a-number count as none; an infinite wait lasts until its task is cancelled.
  explicit SleepAwaiter(std::chrono::duration<double> d) : seconds_(d.count() > 0 ? d.count() : 0.0) {}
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
  void arm();
  static gboolean fired(gpointer self);

  double seconds_;  // the wait still left after the armed timer's own interval
  std::coroutine_handle<> waiter_;
  CancelPtr cancel_;
  guint source_ = 0;
  int cancelId_ = 0;
  bool cancelled_ = false;
};

// Waits at least `d` (a negative wait counts as none; it still yields to the loop once).
inline SleepAwaiter sleep(std::chrono::milliseconds d) { return SleepAwaiter(d); }

// Waits for `seconds` of floating-point time, however long: the GLib timer is armed a day at a time,
// so an infinite or huge value never reaches an undefined conversion or overflows it. Capping a wait
// is the caller's choice.
inline SleepAwaiter sleepSeconds(double seconds) { return SleepAwaiter(std::chrono::duration<double>(seconds)); }

}  // namespace tv
