// GLib timeouts behind sleep(); long waits use the seconds timer, re-armed a day at a time.
#include "platform/Sleep.hpp"

#include <algorithm>
#include <cmath>

#include "platform/MainLoop.hpp"

namespace tv {

namespace {
// From an hour on the coarse seconds timer serves (it wakes the process less often).
constexpr double kSecondsTimerFrom = 3600;
// The seconds timer takes a 32-bit count; one day per arming keeps far below it.
constexpr double kArmStepSeconds = 24 * 3600;
}  // namespace

SleepAwaiter::~SleepAwaiter() {
  // The timeout and the cancel callback both hold a bare pointer to this awaiter, so neither may
  // outlive it.
  if (source_) g_source_remove(source_);
  if (cancel_ && cancelId_) cancel_->removeOnCancel(cancelId_);
}

bool SleepAwaiter::start(std::coroutine_handle<> h, CancelPtr cancel) {
  if (cancel && cancel->cancelled()) {
    cancelled_ = true;
    return false;
  }
  waiter_ = h;
  cancel_ = std::move(cancel);
  arm();
  if (cancel_) {
    cancelId_ = cancel_->onCancel([this] {
      cancelId_ = 0;
      if (source_) g_source_remove(source_);
      source_ = 0;
      cancelled_ = true;
      auto w = waiter_;
      postToLoop([w] { w.resume(); });
    });
  }
  return true;
}

void SleepAwaiter::arm() {
  if (seconds_ >= kSecondsTimerFrom) {
    const double step = std::min(std::floor(seconds_), kArmStepSeconds);
    seconds_ -= step;  // an infinite wait stays infinite
    source_ = g_timeout_add_seconds(static_cast<guint>(step), &SleepAwaiter::fired, this);
  } else {
    const auto ms = static_cast<guint>(std::llround(seconds_ * 1000.0));
    seconds_ = 0;
    source_ = g_timeout_add(ms, &SleepAwaiter::fired, this);
  }
}

gboolean SleepAwaiter::fired(gpointer p) {
  auto* self = static_cast<SleepAwaiter*>(p);
  self->source_ = 0;
  if (self->seconds_ > 0) {
    self->arm();
    return G_SOURCE_REMOVE;
  }
  if (self->cancel_ && self->cancelId_) self->cancel_->removeOnCancel(self->cancelId_);
  self->cancelId_ = 0;
  self->waiter_.resume();
  return G_SOURCE_REMOVE;
}

void SleepAwaiter::await_resume() {
  if (cancelled_) throw Cancelled();
}

}  // namespace tv
