// The watcher card's actions as data: the "…" menu's entries, the switch rule, and the texts of the
// delete confirmation and the rename prompt.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "models/Records.hpp"

namespace tv {

enum class WatcherAction { toggle, edit, rename, remove };

struct WatcherMenuEntry {
  std::string_view text;
  std::string_view symbol;  // the symbol's name; the icon set maps it
  WatcherAction action;
  bool destructive = false;
  bool dividerBefore = false;
  bool operator==(const WatcherMenuEntry&) const = default;
};

// "Pause"/"Start", "Rediger søket…", "Gi nytt navn…", a divider, then the destructive "Slett…".
std::array<WatcherMenuEntry, 4> watcherMenu(const Search& s);
// The switch was set to `value`: only a real change reaches the store.
bool switchToggles(const Search& s, bool value);
// "Slette overvåkeren «<display name>»?"
std::string deleteTitle(const Search& s);
// The rename field opens with the stored name, never the display name.
std::string renameSeed(const Search& s);

inline constexpr std::string_view kRenameTitle = "Gi søket nytt navn";
inline constexpr std::string_view kRenameMessage = "Navnet vises på overvåkeren og grupperer treffene på Treff-siden.";
inline constexpr std::string_view kRenamePlaceholder = "F.eks. Høstferie";

}  // namespace tv
