// OneShot<T>: a one-shot continuation. One task awaits it; a later event resolves it once, and the
// waiter resumes from the main loop's dispatch (never inside the resolver's own call stack).
#pragma once

#include <coroutine>
#include <memory>
#include <optional>

#include "platform/MainLoop.hpp"
#include "platform/Task.hpp"

namespace tv {

template <class T>
class OneShot : public std::enable_shared_from_this<OneShot<T>> {
public:
  static std::shared_ptr<OneShot> make() { return std::shared_ptr<OneShot>(new OneShot()); }

  // The first call wins and returns true; later calls are ignored.
  bool resolve(T value) {
    if (value_) return false;
    value_.emplace(std::move(value));
    wake();
    return true;
  }
  bool resolved() const { return value_.has_value(); }

  struct Awaiter {
    std::shared_ptr<OneShot> self;
    bool await_ready() const noexcept { return self->value_.has_value(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
      auto cancel = cancelStateOf(h);
      if (cancel && cancel->cancelled()) {
        self->cancelled_ = true;
        return false;
      }
      self->waiter_ = h;
      if (cancel) {
        self->cancel_ = cancel;
        self->cancelId_ = cancel->onCancel([s = self] {
          s->cancelId_ = 0;
          s->cancelled_ = true;
          s->wake();
        });
      }
      return true;
    }
    T await_resume() {
      if (self->cancel_ && self->cancelId_) self->cancel_->removeOnCancel(self->cancelId_);
      self->cancelId_ = 0;
      // A task cancelled while its wake-up was on its way stops here even though the value came:
      // whoever cancelled it may already be gone.
      if (self->cancelled_) throw Cancelled();
      return std::move(*self->value_);
    }
  };
  Awaiter operator co_await() { return Awaiter{this->shared_from_this()}; }

private:
  OneShot() = default;
  void wake() {
    if (!waiter_) return;
    auto w = std::exchange(waiter_, {});
    auto keep = this->shared_from_this();
    postToLoop([w, keep] { w.resume(); });
  }

  std::optional<T> value_;
  std::coroutine_handle<> waiter_;
  CancelPtr cancel_;
  int cancelId_ = 0;
  bool cancelled_ = false;
};

}  // namespace tv
