// A leg engine whose lookups wait until release(), so a polling pass stays running for as long as a
// test needs it; they find nothing. Plugged in as the worker's engine while it lives.
#pragma once

#include <memory>
#include <vector>

#include "engine/LegContract.hpp"
#include "platform/OneShot.hpp"
#include "platform/Task.hpp"

namespace tv::test {

class HeldEngine : public LegEngine {
public:
  HeldEngine() { setLegEngine(this); }
  ~HeldEngine() override {
    release();
    setLegEngine(nullptr);
  }
  Task<LegRunOutcome> fetchLegs(std::vector<LegGroup>, ResponseForm, AbortTest, LegProgress progress) override {
    if (progress) progress(LegEvent::lookingUp("OSL", "JFK", "20250401"));
    auto gate = gate_;
    co_await *gate;
    co_return LegRunOutcome{};
  }
  bool isLoggedOut() const override { return false; }
  Task<void> verifyLogin() override { co_return; }
  void release() { gate_->resolve(true); }

private:
  std::shared_ptr<OneShot<bool>> gate_ = OneShot<bool>::make();
};

}  // namespace tv::test
