// GLib timeouts behind sleep(); long waits use the seconds timer, whose interval cannot overflow.
#include "platform/Sleep.hpp"

#include <cmath>

#include "platform/MainLoop.hpp"

namespace tv {

namespace {
constexpr double kMaxSleepSeconds = 30.0 * 24 * 3600;
}

SleepAwaiter::~SleepAwaiter() {
  // The timeout and the cancel callback both hold a bare pointer to this awaiter, so neither may
  // outlive it.
  if (source_) g_source_remove(source_);
  if (cancel_ && cancelId_) cancel_->removeOnCancel(cancelId_);
}

bool SleepAwaiter::start(std::coroutine_handle<> h, CancelPtr cancel) {
  if (cancel && cancel->cancelled()) {
    cancelled_ = true;
    // Returning false resumes the task at once, and await_resume() then throws Cancelled.
    return false;
  }
  waiter_ = h;
  cancel_ = std::move(cancel);
  auto ms = std::max<std::int64_t>(0, delay_.count());
  if (ms >= 3600 * 1000) {
    source_ = g_timeout_add_seconds(static_cast<guint>(ms / 1000), &SleepAwaiter::fired, this);
  } else {
    source_ = g_timeout_add(static_cast<guint>(ms), &SleepAwaiter::fired, this);
  }
  if (cancel_) {
    cancelId_ = cancel_->onCancel([this] {
      cancelId_ = 0;
      if (source_) g_source_remove(source_);
      source_ = 0;
      cancelled_ = true;
      auto w = waiter_;
      // The waiter resumes from the main loop, so the task's code never runs inside the caller of
      // cancel().
      postToLoop([w] { w.resume(); });
    });
  }
  return true;
}

gboolean SleepAwaiter::fired(gpointer p) {
  auto* self = static_cast<SleepAwaiter*>(p);
  // Cleared before resuming, since that may destroy the awaiter, whose destructor would otherwise
  // remove the source being dispatched.
  self->source_ = 0;
  // Without this, a later cancel would resume the same waiter again.
  if (self->cancel_ && self->cancelId_) self->cancel_->removeOnCancel(self->cancelId_);
  self->cancelId_ = 0;
  self->waiter_.resume();
  return G_SOURCE_REMOVE;
}

void SleepAwaiter::await_resume() {
  if (cancelled_) throw Cancelled();
}

SleepAwaiter sleepSeconds(double seconds) {
  // NaN needs its own case because clamp would pass it through. 1.5 becomes 1500 ms, and -2
  // becomes 0.
  double s = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, kMaxSleepSeconds);
  return SleepAwaiter(std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(s * 1000.0))));
}

}  // namespace tv
