// Posting work to the GLib main loop, so reactions to synchronous signals run from the loop's own dispatch.
#pragma once

#include <functional>

namespace tv {

// Runs `fn` once from the main loop's dispatch, at default idle priority.
void postToLoop(std::function<void()> fn);

}  // namespace tv
