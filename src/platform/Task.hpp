// Task<T>: the one coroutine type of the application, run on the GLib main loop of the one thread.
//
// A Task starts LAZILY: nothing runs until it is awaited by another task or handed to spawn().
// Awaiting a task resumes the awaiting coroutine directly when the task finishes (symmetric
// transfer); waits on the outside world (timers, GIO calls, continuations) always resume from the
// main loop's own dispatch.
//
// Cancellation is cooperative: every task awaited from a spawned task shares that task's
// CancelState, and the leaf waits (sleep, GIO calls, continuations) end early and throw Cancelled
// when it is cancelled. Nothing else is interrupted.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace tv {

// Thrown out of a wait when its task was cancelled; spawn() ends such a task quietly.
struct Cancelled : std::exception {
  const char* what() const noexcept override { return "cancelled"; }
};

// The cancel flag of one spawned task and the wake-ups of the wait it is in.
class CancelState {
public:
  bool cancelled() const { return cancelled_; }
  void cancel();
  // A leaf wait registers how to end itself early; the returned id removes it again.
  int onCancel(std::function<void()> wake);
  void removeOnCancel(int id);

private:
  bool cancelled_ = false;
  int nextId_ = 1;
  std::vector<std::pair<int, std::function<void()>>> wakes_;
};

using CancelPtr = std::shared_ptr<CancelState>;

// What every promise of ours carries, so leaf awaiters can find their task's cancel state.
struct PromiseBase {
  CancelPtr cancel;
};

// Leaf awaiters call this from a templated await_suspend to learn their task's cancel state.
template <class P>
CancelPtr cancelStateOf(std::coroutine_handle<P> h) {
  if constexpr (std::is_base_of_v<PromiseBase, P>) {
    return h.promise().cancel;
  } else {
    return nullptr;
  }
}

template <class T = void>
class Task;

namespace detail {

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    auto next = h.promise().continuation;
    return next ? next : std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

template <class T>
struct PromiseStorage {
  std::variant<std::monostate, T, std::exception_ptr> result;
  template <class U>
  void return_value(U&& v) {
    result.template emplace<1>(std::forward<U>(v));
  }
  void unhandled_exception() { result.template emplace<2>(std::current_exception()); }
  T take() {
    if (result.index() == 2) std::rethrow_exception(std::get<2>(result));
    if (result.index() != 1) throw std::logic_error("task finished without a value");
    return std::move(std::get<1>(result));
  }
};

template <>
struct PromiseStorage<void> {
  std::exception_ptr error;
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }
  void take() {
    if (error) std::rethrow_exception(error);
  }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
  struct promise_type : PromiseBase, detail::PromiseStorage<T> {
    std::coroutine_handle<> continuation;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    detail::FinalAwaiter final_suspend() noexcept { return {}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  bool valid() const { return bool(h_); }
  bool done() const { return h_ && h_.done(); }

  struct Awaiter {
    Handle h;
    bool await_ready() const noexcept { return !h || h.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      h.promise().continuation = parent;
      if (!h.promise().cancel) h.promise().cancel = cancelStateOf(parent);
      return h;
    }
    T await_resume() {
      if (!h) throw std::logic_error("awaited an empty task");
      return h.promise().take();
    }
  };
  Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

  // For spawn() and test runners: the raw handle, still owned by this Task.
  Handle handle() const { return h_; }

private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

}  // namespace tv
