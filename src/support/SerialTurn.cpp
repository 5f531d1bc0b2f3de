// SerialTurn: lets awaiting operations on one resource run one after another, in the order they asked.
#include "support/SerialTurn.hpp"

#include <algorithm>

namespace tv {

Task<SerialTurn::Held> SerialTurn::acquire() {
  if (!busy_) {
    busy_ = true;
    co_return Held(this);
  }
  auto mine = OneShot<bool>::make();
  waiting_.push_back(mine);
  try {
    co_await *mine;
  } catch (const Cancelled&) {
    if (mine->resolved()) {
      release();  // the turn reached us as we were cancelled: pass it on
    } else {
      waiting_.erase(std::find(waiting_.begin(), waiting_.end(), mine));
    }
    throw;
  }
  co_return Held(this);
}

void SerialTurn::release() {
  if (waiting_.empty()) {
    busy_ = false;
    return;
  }
  auto next = waiting_.front();
  waiting_.pop_front();
  next->resolve(true);  // the turn passes on directly; busy_ stays set
}

}  // namespace tv
