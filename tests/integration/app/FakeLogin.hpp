// A login control of the scenes' own: a status and a window flag the test sets, and the calls the
// views made.
#pragma once

#include "engine/LoginControl.hpp"

namespace tv::test {

class FakeLogin final : public LoginControl {
public:
  const SASLoginStatus& loginStatus() const override { return status_; }
  sigc::signal<void(const SASLoginStatus&)>& signalLoginStatus() override { return statusChanged_; }
  bool isLoginWindowOpen() const override { return windowOpen_; }
  sigc::signal<void(bool)>& signalLoginWindowOpen() override { return windowChanged_; }
  void openLogin() override { ++openCalls; }
  Task<void> verifyLogin() override { return count(this); }

  void setStatus(SASLoginStatus s) {
    status_ = s;
    statusChanged_.emit(status_);
  }

  int openCalls = 0;
  int verifyCalls = 0;

private:
  static Task<void> count(FakeLogin* self) {
    ++self->verifyCalls;
    co_return;
  }
  SASLoginStatus status_ = SASLoginStatus::unknown;
  bool windowOpen_ = false;
  sigc::signal<void(const SASLoginStatus&)> statusChanged_;
  sigc::signal<void(bool)> windowChanged_;
};

}  // namespace tv::test
