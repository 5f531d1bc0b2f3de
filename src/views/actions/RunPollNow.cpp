// The check-now action as a spawned task that drops the pass's summary.
#include "views/actions/RunPollNow.hpp"

#include "engine/Worker.hpp"
#include "platform/Spawn.hpp"

namespace tv {

namespace {

Task<void> pollDroppingSummary(Worker* worker) { co_await worker->pollOnce(); }

}  // namespace

void runPollNow(Worker& worker) { spawn("runPollNow", pollDroppingSummary(&worker)); }

}  // namespace tv
