// SerialTurn: lets awaiting operations on one resource run one after another, in the order they asked.
#pragma once

#include <deque>
#include <memory>
#include <utility>

#include "platform/OneShot.hpp"
#include "platform/Task.hpp"

namespace tv {

class SerialTurn {
public:
  // Held while alive; the next waiter gets the turn when it ends.
  class Held {
  public:
    explicit Held(SerialTurn* t) : turn_(t) {}
    Held(Held&& o) noexcept : turn_(std::exchange(o.turn_, nullptr)) {}
    Held(const Held&) = delete;
    ~Held() {
      if (turn_) turn_->release();
    }

  private:
    SerialTurn* turn_;
  };

  // Waits until every earlier holder is done. A waiter cancelled meanwhile gives up its place.
  // The turn object must outlive its holders (ours are static).
  Task<Held> acquire();

private:
  void release();

  bool busy_ = false;
  std::deque<std::shared_ptr<OneShot<bool>>> waiting_;
};

}  // namespace tv
