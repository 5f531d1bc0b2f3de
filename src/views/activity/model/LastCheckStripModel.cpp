// The last-check strip's texts.
#include "views/activity/model/LastCheckStripModel.hpp"

#include "models/TimeFmt.hpp"
#include "platform/NumText.hpp"

namespace tv::LastCheckStrip {

Content content(const PollSummary& poll, bool workerRunning) {
  Content c;
  c.heading = "SISTE SJEKK · " + TimeFmt::shortTime(poll.at);
  c.stats = {{num::toText(poll.searches), "overvåkere"},
             {num::toText(poll.fetched), "reiser gjennomgått"},
             {num::toText(poll.matches), "traff filtrene"}};
  if (poll.newAlerts >= 1) c.newAlerts = num::toText(poll.newAlerts) + " nye varsler";
  if (poll.soldOut >= 1) c.soldOut = num::toText(poll.soldOut) + " utsolgt";
  // A running pass will replace the summary; its old errors would read as the new pass's.
  if (!workerRunning)
    for (const std::string& e : poll.errors) c.errorLines.push_back("⚠ " + e);
  return c;
}

std::optional<Content> content(const std::optional<PollSummary>& lastPoll, bool workerRunning) {
  if (!lastPoll) return std::nullopt;
  return content(*lastPoll, workerRunning);
}

}  // namespace tv::LastCheckStrip
