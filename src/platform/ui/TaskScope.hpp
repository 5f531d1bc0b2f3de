// TaskScope: the tasks a widget starts belong to it. When the scope goes (a member of the widget,
// so with the widget), every task still running is cancelled: its current wait ends with Cancelled
// from the main loop, and no wait of it returns normally again, so it never resumes into the widget.
//
//   class SettingsPage : public Gtk::Box {
//     TaskScope tasks_;   // declared last: destroyed first, before the widgets the tasks use
//     void onCheck() { tasks_.start("innlogging-sjekk", checkLogin(this)); }
//   };
//
// A task must not catch Cancelled and then touch the widget. Work that must outlive the widget (a
// polling pass, a sharing refresh) belongs to the state or the worker, not to a scope.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Spawn.hpp"
#include "platform/Task.hpp"

namespace tv::ui {

class TaskScope {
public:
  TaskScope() = default;
  ~TaskScope() { cancelAll(); }
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;

  // Starts `task` now (through spawn, so an escaped error is logged) and keeps it until it ends.
  TaskHandle start(std::string name, Task<void> task);
  // Cancels every running task; the scope stays usable.
  void cancelAll();
  // Tasks still running.
  std::size_t running() const;

private:
  std::vector<TaskHandle> handles_;
};

}  // namespace tv::ui
