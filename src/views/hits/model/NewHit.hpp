// The one rule of a new hit, shared by the trip card's "✦ NY" badge and border and the menu-bar
// panel's "NY" badge.
#pragma once

#include "models/Date.hpp"
#include "models/Records.hpp"

namespace tv {

inline constexpr Date kNewHitSeconds = 43200;  // 12 hours

// Not sold out, and found later than twelve hours before `now`.
bool isNewHit(const Match& m, Date now);

}  // namespace tv
