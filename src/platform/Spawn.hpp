// spawn(): starts an unstructured task that nobody awaits, keeps it alive until it ends, and logs an
// exception that escapes it. The returned handle can cancel it or tell whether it still runs.
// spawnThenSignal(): the same, with a one-shot signal of its end that others may await.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/OneShot.hpp"
#include "platform/Task.hpp"

namespace tv {

class TaskHandle {
public:
  TaskHandle() = default;
  // Asks the task to stop at its next wait; a finished task ignores it.
  void cancel() const;
  bool running() const;
  bool valid() const { return bool(state_); }

private:
  friend TaskHandle spawn(std::string name, Task<void> task);
  struct State {
    CancelPtr cancel;
    bool running = true;
  };
  std::shared_ptr<State> state_;
};

// Starts `task` now (it runs until its first wait before spawn returns). `name` labels its log line.
TaskHandle spawn(std::string name, Task<void> task);

// What a task run by spawnThenSignal() signals at its end: its result, or none when it failed or
// was cancelled; for a task without a result, whether it ran to its end.
template <class T>
struct TaskEnd {
  using Value = std::optional<T>;
};
template <>
struct TaskEnd<void> {
  using Value = bool;
};

template <class T>
struct SignallingTask {
  TaskHandle handle;
  std::shared_ptr<OneShot<typename TaskEnd<T>::Value>> end;
};

namespace detail {

template <class T>
Task<void> runThenSignal(Task<T> task, std::shared_ptr<OneShot<std::optional<T>>> end) {
  std::optional<T> out;
  try {
    out.emplace(co_await std::move(task));
  } catch (...) {
    end->resolve(std::nullopt);
    throw;
  }
  end->resolve(std::move(out));
}

inline Task<void> runThenSignal(Task<void> task, std::shared_ptr<OneShot<bool>> end) {
  try {
    co_await std::move(task);
  } catch (...) {
    end->resolve(false);
    throw;
  }
  end->resolve(true);
}

}  // namespace detail

// Runs `task` as a task of its own, as spawn() does, and signals its end. Whoever awaits the signal
// and is cancelled stops waiting; the task goes on to its end (or until its handle cancels it).
template <class T>
SignallingTask<T> spawnThenSignal(std::string name, Task<T> task) {
  auto end = OneShot<typename TaskEnd<T>::Value>::make();
  TaskHandle handle = spawn(std::move(name), detail::runThenSignal(std::move(task), end));
  return {std::move(handle), std::move(end)};
}

// Where an exception that escapes a spawned task is reported: the application points this at its
// log file. Without a sink the report goes to GLib's warning log.
void setTaskErrorSink(std::function<void(const std::string& line)> sink);

}  // namespace tv
