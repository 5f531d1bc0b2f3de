// Counting rules of the automatic login's steps.
#include "engine/AutoLoginSteps.hpp"

#include <algorithm>

namespace tv {

AutoLoginVerdict countStep(AutoLoginRound& r, const std::optional<std::string>& result) {
  using namespace autoLoginRules;
  if (!result) return AutoLoginVerdict::keepGoing;
  if (*result == "done") return AutoLoginVerdict::succeeded;
  if (*result == "error") return AutoLoginVerdict::visibleError;
  if (*result == "filled-user" || *result == "filled-pass") {
    ++(*result == "filled-user" ? r.userFills : r.passFills);
    int most = std::max(r.userFills, r.passFills);
    if (most >= fillsThatEnd) return AutoLoginVerdict::sameFormRepeated;
    r.forced = false;
    if (most == fillsThatShowWindow && !r.shown) {
      r.shown = true;
      r.userFills = r.passFills = r.captchaWaits = 0;
      return AutoLoginVerdict::showWindow;
    }
    return AutoLoginVerdict::keepGoing;
  }
  if (*result == "captcha-pending") {
    ++r.captchaWaits;
    if (!r.shown && r.captchaWaits >= captchaWaitsBeforeForce) r.forced = true;
  }
  return AutoLoginVerdict::keepGoing;
}

}  // namespace tv
