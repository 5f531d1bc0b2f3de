// What a journey section shows: its header badges and date span, its two direction groups, the
// chevron's turn and the grid's column count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/Records.hpp"
#include "views/hits/model/JourneyGroup.hpp"
#include "views/hits/model/Tint.hpp"

namespace tv::JourneySection {

struct Header {
  std::string title;
  Badge hits;                       // "3 treff": secondary at 0, success otherwise
  std::optional<Badge> soldOut;     // "1 utsolgt" in danger, only with sold-out hits
  std::optional<Badge> cheapest;    // "fra 45 000 poeng" in accent, points grouped by the locale
  std::optional<std::string> dateSpan;

  bool operator==(const Header&) const = default;
};

Header header(const JourneyGroup& journey);

// One direction of an open journey: "UTREISE" for `out`, "HJEMREISE" for `ret`, and the number of
// its hits (sold-out records included). Points into the journey, so it lives no longer than it.
struct Group {
  std::string_view label;
  std::string count;
  const std::vector<Match>* hits;
};

// The groups an open journey shows: each direction that has hits, `out` first.
std::vector<Group> groups(const JourneyGroup& journey);

// The chevron points right while closed and is turned down while open.
inline double chevronDegrees(bool expanded) { return expanded ? 90.0 : 0.0; }

inline constexpr int kMinCardWidth = 380;
inline constexpr int kCardGap = 12;
// As many columns as fit cards of at least 380 wide with 12 between them; at least one.
int columnCount(int availableWidth);

}  // namespace tv::JourneySection
