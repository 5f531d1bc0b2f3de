// The watcher card's menu entries and dialog texts.
#include "views/watchers/model/WatcherMenu.hpp"

namespace tv {

std::array<WatcherMenuEntry, 4> watcherMenu(const Search& s) {
  // Only the first entry depends on the record, and it names what a click will do, not the current
  // state. The two trailing flags on the last entry are destructive and dividerBefore.
  return {{
      {s.enabled ? "Pause" : "Start", s.enabled ? "pause" : "play", WatcherAction::toggle},
      {"Rediger søket…", "slider.horizontal.3", WatcherAction::edit},
      {"Gi nytt navn…", "pencil", WatcherAction::rename},
      {"Slett…", "trash", WatcherAction::remove, true, true},
  }};
}

// Setting the value the record already holds gives false, so it causes no toggle.
bool switchToggles(const Search& s, bool value) { return value != s.enabled; }

std::string deleteTitle(const Search& s) { return "Slette overvåkeren «" + s.displayName() + "»?"; }

std::string renameSeed(const Search& s) { return s.name; }

}  // namespace tv
