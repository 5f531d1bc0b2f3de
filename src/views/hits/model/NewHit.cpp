// The new-hit rule.
#include "views/hits/model/NewHit.hpp"

namespace tv {

bool isNewHit(const Match& m, Date now) { return !m.soldOut && m.foundAt > now - kNewHitSeconds; }

}  // namespace tv
