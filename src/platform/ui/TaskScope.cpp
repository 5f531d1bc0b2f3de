// Handles of finished tasks are dropped as new ones start.
#include "platform/ui/TaskScope.hpp"

#include <algorithm>

namespace tv::ui {

// Holds the handles of running tasks so they can be cancelled together; one that finishes inside
// spawn() is never stored.
TaskHandle TaskScope::start(std::string name, Task<void> task) {
  std::erase_if(handles_, [](const TaskHandle& h) { return !h.running(); });
  TaskHandle h = spawn(std::move(name), std::move(task));
  if (h.running()) handles_.push_back(h);
  return h;
}

void TaskScope::cancelAll() {
  // Moved out first, so a start() reached during a cancel cannot change the vector being looped
  // over.
  auto handles = std::move(handles_);
  handles_.clear();
  for (const auto& h : handles) h.cancel();
}

std::size_t TaskScope::running() const {
  return static_cast<std::size_t>(std::count_if(handles_.begin(), handles_.end(), [](const TaskHandle& h) { return h.running(); }));
}

}  // namespace tv::ui
