// spawn(): starts an unstructured task that nobody awaits, keeps it alive until it ends, and logs an
// exception that escapes it. The returned handle can cancel it or tell whether it still runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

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

// Where an exception that escapes a spawned task is reported: the application points this at its
// log file. Without a sink the report goes to GLib's warning log.
void setTaskErrorSink(std::function<void(const std::string& line)> sink);

}  // namespace tv
