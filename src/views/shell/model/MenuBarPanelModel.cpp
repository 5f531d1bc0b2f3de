// The menu-bar panel's rows.
#include "views/shell/model/MenuBarPanelModel.hpp"

#include <algorithm>

#include "models/TimeFmt.hpp"
#include "platform/NumText.hpp"
#include "support/LocaleNumber.hpp"
#include "views/hits/model/NewHit.hpp"
#include "views/hits/model/TripCardModel.hpp"

namespace tv::shell {

// Turns the stored searches, matches and poll state into the ready-made texts and flags of the
// panel, and works out where the panel goes on a monitor. panelContent counts the enabled searches
// once and uses that count for both the title and the watcher line, so the two cannot disagree.
// The hit row is filled only when latestAvailable finds a match. panelOrigin is separate integer
// arithmetic that shares nothing with the content.
std::int64_t activeWatchers(const std::vector<Search>& searches) {
  return std::count_if(searches.begin(), searches.end(), [](const Search& s) { return s.enabled; });
}

std::string watcherLine(std::int64_t active, bool running) {
  std::string line = num::toText(active) + " overvåker";
  if (active != 1) line += "e";
  if (running) line += " · sjekker nå…";
  return line;
}

// Nothing is sorted here: the first match in the caller's order wins. The result points into
// `matches`, so it must not outlive that vector or a change to it; it is null when the list is
// empty or sold out throughout.
const Match* latestAvailable(const std::vector<Match>& matches) {
  auto it = std::find_if(matches.begin(), matches.end(), [](const Match& m) { return !m.soldOut; });
  return it == matches.end() ? nullptr : &*it;
}

std::string panelFareLine(const Match& m) {
  return Cabin::display(m.cabin) + " · " + num::toText(m.seats) + " seter · " + groupedInteger(m.points) + " poeng";
}

PanelContent panelContent(const std::vector<Search>& searches, const std::vector<Match>& matches,
                          const std::optional<PollSummary>& lastPoll, bool running, const SASLoginStatus& status,
                          Date now) {
  PanelContent c;
  const std::int64_t active = activeWatchers(searches);
  c.hunting = active > 0;
  c.title = std::string(c.hunting ? kHunting : kNoActiveWatchers);
  if (lastPoll) c.lastPassTime = TimeFmt::shortTime(lastPoll->at);
  c.watcherLine = watcherLine(active, running);
  c.loggedOut = status == SASLoginStatus::loggedOut;
  if (const Match* m = latestAvailable(matches)) {
    PanelHit h;
    h.isNew = isNewHit(*m, now);
    h.route = m->fromCity + " → " + m->toCity;
    h.fareLine = panelFareLine(*m);
    // The link is copied only when the trip card's own rule shows a booking button, so panel and
    // card agree.
    if (TripCard::showsBookingButton(*m)) h.bookingURL = m->bookingURL;
    c.latest = std::move(h);
  }
  c.checkNowEnabled = !running;
  return c;
}

}  // namespace tv::shell

namespace tv::shell {

namespace {
// A panel larger than the monitor less its margins gives hi < lo, for which std::clamp is
// undefined; the low edge then wins and the top-left corner stays in view.
int keepInside(int v, int lo, int hi) { return hi < lo ? lo : std::clamp(v, lo, hi); }
}  // namespace

ScreenPoint panelOrigin(ScreenRect monitor, int clickX, int clickY, int width, int height) {
  const bool upperHalf = clickY < monitor.y + monitor.height / 2;
  ScreenPoint p;
  p.x = clickX - width / 2;
  // On a monitor at y 0 with height 1080, a click at y 10 puts the top at 18, while a click at y
  // 1070 with a 300-high panel puts it at 1070 - 8 - 300 = 762.
  p.y = upperHalf ? clickY + kPanelGap : clickY - kPanelGap - height;
  p.x = keepInside(p.x, monitor.x + kPanelMargin, monitor.x + monitor.width - kPanelMargin - width);
  p.y = keepInside(p.y, monitor.y + kPanelMargin, monitor.y + monitor.height - kPanelMargin - height);
  return p;
}

}  // namespace tv::shell
