// gioAsync(): awaits one GIO-style `*_async` call. The start function receives a GCancellable, the
// ready callback and its user data, and starts the call; the wait yields the GAsyncResult for the
// matching `*_finish`. Cancelling the task cancels the call; its completion then throws Cancelled.
//
// g++ 12 destroys owning temporaries of a co_await expression twice: give the start function only
// plain pointers or references to the coroutine's own locals, or name the awaiter first
// (`auto op = gioAsync(...); auto res = co_await op;`).
#pragma once

#include <coroutine>
#include <functional>

#include <gio/gio.h>

#include "platform/GObjectPtr.hpp"
#include "platform/Task.hpp"

namespace tv {

using GioStart = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

class GioAwaiter {
public:
  explicit GioAwaiter(GioStart start) : start_(std::move(start)) {}
  GioAwaiter(const GioAwaiter&) = delete;
  ~GioAwaiter();
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    begin(h, cancelStateOf(h));
  }
  GRef<GAsyncResult> await_resume();

private:
  void begin(std::coroutine_handle<> h, CancelPtr cancel);
  static void ready(GObject*, GAsyncResult* res, gpointer self);

  GioStart start_;
  std::coroutine_handle<> waiter_;
  GRef<GCancellable> cancellable_;
  CancelPtr cancel_;
  int cancelId_ = 0;
  GRef<GAsyncResult> result_;
};

inline GioAwaiter gioAsync(GioStart start) { return GioAwaiter(std::move(start)); }

}  // namespace tv
