// The two slots that connect the worker and the engine.
#include "engine/LegContract.hpp"

namespace tv {

namespace {

LegEngine*& engineSlot() {
  static LegEngine* engine = nullptr;
  return engine;
}

PollingSide*& sideSlot() {
  static PollingSide* side = nullptr;
  return side;
}

// Stands in until the worker exists: nothing runs, so the engine may check the login freely.
class IdleSide final : public PollingSide {
public:
  bool isRunning() const override { return false; }
  void clearLastRevivalAttempt() override {}
  Task<void> loginFollowUp() override { co_return; }
};

}  // namespace

void setLegEngine(LegEngine* engine) { engineSlot() = engine; }
LegEngine* legEngine() { return engineSlot(); }

void setPollingSide(PollingSide* side) { sideSlot() = side; }

PollingSide& pollingSide() {
  static IdleSide idle;
  return sideSlot() ? *sideSlot() : idle;
}

}  // namespace tv
