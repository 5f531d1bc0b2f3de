// A worker of the test's own whose passes the shared application state follows, as it follows the
// application's worker.
#pragma once

#include "engine/Worker.hpp"
#include "state/AppState.hpp"

namespace tv::test {

struct StateWorker : Worker {
  StateWorker() { AppState::follow(*this); }
};

}  // namespace tv::test
