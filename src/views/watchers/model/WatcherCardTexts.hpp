// The texts a watcher card derives from its stored watcher: route and date lines, the cabin badge,
// the check status, the hit badge and the airline tag.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "models/Date.hpp"
#include "models/Records.hpp"

namespace tv {

// Which look the status text takes: paused in the warning colour, the others tertiary.
enum class WatcherStatusKind { paused, neverChecked, checked };

struct WatcherStatus {
  std::string text;
  WatcherStatusKind kind;
  bool operator==(const WatcherStatus&) const = default;
};

// Everything the card shows as text, for one watcher at one moment.
struct WatcherCardTexts {
  std::string displayName;
  std::string airlineTag;  // "SAS + PARTNERE" or "SAS"
  std::string routeLine;
  std::string outboundLine;
  std::optional<std::string> returnLine;  // round trips only
  std::string cabinsLabel;
  WatcherStatus status;
  std::int64_t hitCount = 0;
  std::string hitBadge;  // "3 treff"; the success colour from 1, else the secondary one
  double opacity = 1;    // 0.6 while paused
};

// The destination pieces as stored, only the empty ones dropped, joined by ", ".
std::string prettyDests(std::string_view destination);
// Cleaned origin codes, "⇄" for a round trip or "→", then `prettyDests`.
std::string routeLine(const Search& s);
// The known cabins' labels sorted by code point and joined by " · "; unknown ones are dropped.
std::string cabinsLabel(const std::set<std::string>& cabins);
// "Ut 07.03.25 – 30.04.25".
std::string outboundLine(const Search& s);
// "Hjem …" for a round trip; none for one way.
std::optional<std::string> returnLine(const Search& s);
// "Pauset", "Ikke sjekket enda" or "Sjekket " + the age of the last check at `now`.
WatcherStatus watcherStatus(const Search& s, Date now);
// The watcher's current unsold hits; 0 without an entry.
std::int64_t hitCount(const std::map<std::int64_t, std::int64_t>& matchCounts, std::int64_t id);

WatcherCardTexts watcherCardTexts(const Search& s, const std::map<std::int64_t, std::int64_t>& matchCounts,
                                  Date now);

}  // namespace tv
