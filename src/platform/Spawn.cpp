// spawn(): detached coroutines that own the task they run and report what escapes it.
#include "platform/Spawn.hpp"

#include <glib.h>

namespace tv {

namespace {

std::function<void(const std::string&)>& errorSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

void reportEscaped(const std::string& name, const std::string& what) {
  std::string line = "task " + name + ": uncaught error: " + what;
  if (errorSink()) {
    errorSink()(line);
  } else {
    g_warning("%s", line.c_str());
  }
}

// A coroutine that starts at once and frees itself when it ends.
struct Detached {
  struct promise_type : PromiseBase {
    template <class... A>
    promise_type(const std::string&, Task<void>&, const CancelPtr& c, A&&...) {
      cancel = c;
    }
    Detached get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
};

Detached runDetached(std::string name, Task<void> task, CancelPtr, std::shared_ptr<bool> running) {
  try {
    co_await std::move(task);
  } catch (const Cancelled&) {
    // A cancelled task ends quietly: whoever cancelled it wanted exactly that.
  } catch (const std::exception& e) {
    reportEscaped(name, e.what());
  } catch (...) {
    reportEscaped(name, "unknown exception");
  }
  *running = false;
}

}  // namespace

void CancelState::cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  auto wakes = std::move(wakes_);
  wakes_.clear();
  for (auto& [id, wake] : wakes) wake();
}

int CancelState::onCancel(std::function<void()> wake) {
  int id = nextId_++;
  wakes_.emplace_back(id, std::move(wake));
  return id;
}

void CancelState::removeOnCancel(int id) {
  std::erase_if(wakes_, [id](const auto& w) { return w.first == id; });
}

void TaskHandle::cancel() const {
  if (state_ && state_->running) state_->cancel->cancel();
}

bool TaskHandle::running() const { return state_ && state_->running; }

TaskHandle spawn(std::string name, Task<void> task) {
  TaskHandle h;
  h.state_ = std::make_shared<TaskHandle::State>();
  h.state_->cancel = std::make_shared<CancelState>();
  // The detached frame shares the running flag through an aliasing pointer into the state.
  std::shared_ptr<bool> running(h.state_, &h.state_->running);
  runDetached(std::move(name), std::move(task), h.state_->cancel, running);
  return h;
}

void setTaskErrorSink(std::function<void(const std::string& line)> sink) { errorSink() = std::move(sink); }

}  // namespace tv
