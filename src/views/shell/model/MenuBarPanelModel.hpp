// What the menu-bar panel shows, worked out afresh from the state at each sync: the status row, the
// watcher line, the lost-login line, the newest available hit and whether "Sjekk nå" is enabled.
// `now` is given by the caller, so the "NY" badge changes only when the panel syncs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LoginStatus.hpp"
#include "engine/PollSummary.hpp"
#include "models/Date.hpp"
#include "models/Records.hpp"

namespace tv::shell {

inline constexpr int kPanelWidth = 320;
inline constexpr std::string_view kHunting = "Jakten er i gang";
inline constexpr std::string_view kNoActiveWatchers = "Ingen aktive overvåkere";
inline constexpr std::string_view kLoggedOutLine = "Ikke innlogget hos SAS — søkene får ingen data";
inline constexpr std::string_view kNewBadge = "NY";
inline constexpr std::string_view kBookButton = "Book →";
inline constexpr std::string_view kCheckNow = "Sjekk nå";
inline constexpr std::string_view kOpenApp = "Åpne Tarvolind";

// The newest hit that is still available.
struct PanelHit {
  bool isNew = false;
  std::string route;     // "Oslo → Bangkok"
  std::string fareLine;  // "Business · 2 seter · 60 000 poeng"
  std::optional<std::string> bookingURL;  // only a link that parses

  bool operator==(const PanelHit&) const = default;
};

struct PanelContent {
  bool hunting = false;  // an enabled watcher: the success dot and "Jakten er i gang"
  std::string title;
  std::optional<std::string> lastPassTime;  // the last pass's time of day, short form
  std::string watcherLine;                  // "3 overvåkere · sjekker nå…"
  bool loggedOut = false;
  std::optional<PanelHit> latest;
  bool checkNowEnabled = true;

  bool operator==(const PanelContent&) const = default;
};

// The enabled watchers.
std::int64_t activeWatchers(const std::vector<Search>& searches);
// "1 overvåker", "0 overvåkere", with " · sjekker nå…" while a pass runs.
std::string watcherLine(std::int64_t active, bool running);
// The first hit that is not sold out: the most recently recorded one still available.
const Match* latestAvailable(const std::vector<Match>& matches);
// The cabin's label, then the seats ("seter" for any count) and the locale-grouped points.
std::string panelFareLine(const Match& m);

PanelContent panelContent(const std::vector<Search>& searches, const std::vector<Match>& matches,
                          const std::optional<PollSummary>& lastPoll, bool running, const SASLoginStatus& status,
                          Date now);

}  // namespace tv::shell

namespace tv::shell {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};
struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// Where the panel's top-left corner goes for a click at (clickX, clickY) on `monitor`: centred on
// the click, below it when the click is in the monitor's upper half (a panel at the top), above it
// otherwise, and kept `kPanelMargin` inside the monitor.
inline constexpr int kPanelGap = 8;
inline constexpr int kPanelMargin = 8;
ScreenPoint panelOrigin(ScreenRect monitor, int clickX, int clickY, int width, int height);

}  // namespace tv::shell
