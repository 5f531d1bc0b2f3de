// EngineTasks: the engine's own unstructured tasks, all cancelled when the engine goes; the
// insulation of an engine operation from the cancellation of the task that awaits it; and
// operations that an event ends early (the login window opened) while their caller goes on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/OneShot.hpp"
#include "platform/Spawn.hpp"
#include "platform/Task.hpp"

namespace tv {

namespace detail {

template <class T>
Task<T> awaitDelivery(std::shared_ptr<OneShot<std::optional<T>>> shot) {
  std::optional<T> v = co_await *shot;
  if (!v) throw Cancelled();
  co_return std::move(*v);
}

inline Task<void> awaitVoidDelivery(std::shared_ptr<OneShot<bool>> shot) {
  bool delivered = co_await *shot;
  if (!delivered) throw Cancelled();
  co_return;
}

template <class T>
Task<std::optional<T>> awaitOptional(std::shared_ptr<OneShot<std::optional<T>>> shot) {
  std::optional<T> v = co_await *shot;
  co_return v;
}

inline Task<bool> awaitFlag(std::shared_ptr<OneShot<bool>> shot) {
  bool delivered = co_await *shot;
  co_return delivered;
}

}  // namespace detail

class EngineTasks {
public:
  EngineTasks() = default;
  EngineTasks(const EngineTasks&) = delete;
  EngineTasks& operator=(const EngineTasks&) = delete;
  ~EngineTasks() { cancelAll(); }

  // Starts `task` now and keeps its handle until the engine goes.
  TaskHandle spawn(std::string name, Task<void> task) { return keep(tv::spawn(std::move(name), std::move(task))); }

  // Runs `op` as an engine task and awaits its result: a caller that is cancelled stops waiting,
  // while the operation runs to its end as the engine's own (it ends early only with the engine).
  template <class T>
  Task<T> insulate(std::string name, Task<T> op) {
    auto run = spawnThenSignal(std::move(name), std::move(op));
    keep(run.handle);
    return detail::awaitDelivery<T>(run.end);
  }
  Task<void> insulate(std::string name, Task<void> op) {
    auto run = spawnThenSignal(std::move(name), std::move(op));
    keep(run.handle);
    return detail::awaitVoidDelivery(run.end);
  }

  // Runs `op` as an engine task that endEndables() ends at its next wait; the caller is not ended
  // with it. The result, or nothing when the operation was ended (or failed).
  template <class T>
  Task<std::optional<T>> runEndable(std::string name, Task<T> op) {
    auto run = spawnThenSignal(std::move(name), std::move(op));
    keepEndable(keep(run.handle));
    return detail::awaitOptional<T>(run.end);
  }
  // The same for an operation without a result: whether it ran to its end.
  Task<bool> runEndable(std::string name, Task<void> op) {
    auto run = spawnThenSignal(std::move(name), std::move(op));
    keepEndable(keep(run.handle));
    return detail::awaitFlag(run.end);
  }
  void endEndables() {
    auto handles = std::move(endables_);
    endables_.clear();
    for (const auto& h : handles) h.cancel();
  }

  void cancelAll() {
    endables_.clear();
    auto handles = std::move(handles_);
    handles_.clear();
    for (const auto& h : handles) h.cancel();
  }

private:
  TaskHandle keep(TaskHandle h) {
    std::erase_if(handles_, [](const TaskHandle& e) { return !e.running(); });
    if (h.running()) handles_.push_back(h);
    return h;
  }
  void keepEndable(TaskHandle h) {
    std::erase_if(endables_, [](const TaskHandle& e) { return !e.running(); });
    if (h.running()) endables_.push_back(std::move(h));
  }

  std::vector<TaskHandle> handles_;
  std::vector<TaskHandle> endables_;
};

}  // namespace tv
