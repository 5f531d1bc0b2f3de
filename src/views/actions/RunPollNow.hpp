// The check-now action of the watchers page's "Sjekk alle nå" and the menu-bar panel's "Sjekk nå".
#pragma once

namespace tv {

class Worker;

// Starts one polling pass on `worker` and returns at once. The pass is nobody's to await or cancel:
// it outlives the page that asked for it, and its outcome reaches the views through the published
// fields of the worker and the application state. A press while a pass runs gets an empty pass.
void runPollNow(Worker& worker);

}  // namespace tv
