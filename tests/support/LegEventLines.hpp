// A leg run's progress events written as one line each, for tests to compare in order.
#pragma once

#include <string>

#include "engine/LegContract.hpp"

namespace tv::test {

// "venter på innlogging", "logger inn på nytt", or origin + "→" + destination + " " + day.
inline std::string eventLine(const LegEvent& e) {
  switch (e.kind) {
    case LegEvent::Kind::waitingForLogin:
      return "venter på innlogging";
    case LegEvent::Kind::renewingLogin:
      return "logger inn på nytt";
    case LegEvent::Kind::lookingUp:
      break;
  }
  return e.origin + "→" + e.destination + " " + e.day;
}

}  // namespace tv::test
