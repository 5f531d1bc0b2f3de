// The records a polling pass writes: the new-hit `Match` of one cabin of a fare, the sold-out record
// of a fare's vanished cabins, and the stops text and `seen` label of a fare.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/Fare.hpp"
#include "models/Date.hpp"
#include "models/Records.hpp"

namespace tv::passrec {

// "direkte", or "2 stopp (CPH,FRA)".
std::string stopsText(const Fare& f);
// route + " " + date + " · " + flight: how a fare is named in its `seen` row and sold-out notice.
std::string seenLabel(const Fare& f);
// One new cabin of a fare, found at `now`.
Match newHit(const Fare& f, std::int64_t searchId, const std::string& cabin, std::int64_t seats, Date now);
// The cabins of an earlier hit that are no longer available.
Match soldOutRecord(std::int64_t searchId, const std::string& fareKey, const std::string& label,
                    const std::set<std::string>& cabins, Date now);

}  // namespace tv::passrec
