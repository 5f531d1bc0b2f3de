// The counting of the automatic login: what each step result of the form filler means for the
// attempt (forced submission after the captcha waits, the window for the user, giving up).
#pragma once

#include <optional>
#include <string>

namespace tv {

struct AutoLoginRound {
  int userFills = 0;
  int passFills = 0;
  int captchaWaits = 0;
  bool forced = false;  // the next step submits without the captcha token
  bool shown = false;   // the attempt has put the login window on screen
};

enum class AutoLoginVerdict {
  keepGoing,
  showWindow,        // the same form came back once: the user gets the window
  succeeded,         // "done"
  visibleError,      // the form shows an error message
  sameFormRepeated,  // the same form was filled three times
};

namespace autoLoginRules {
inline constexpr int captchaWaitsBeforeForce = 8;
inline constexpr int fillsThatShowWindow = 2;
inline constexpr int fillsThatEnd = 3;
}  // namespace autoLoginRules

// Counts one step result ("done", "error", "filled-user", "filled-pass", "captcha-pending",
// "waiting" or none) into `round` and tells what the attempt does next.
AutoLoginVerdict countStep(AutoLoginRound& round, const std::optional<std::string>& result);

}  // namespace tv
