// The leg run's rules apart from the web view: waiting for the user and for a running login check,
// the day-by-day loop with its abort and login-window checks, the count of empty captures, the
// run's one login recovery and why the run ended. The engine supplies the steps through LegRunHost.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LegContract.hpp"
#include "platform/Task.hpp"

namespace tv {

class LegRunHost {
public:
  virtual ~LegRunHost() = default;
  virtual bool loginWindowOpen() const = 0;
  // A login check is running in the same web view.
  virtual bool probing() const = 0;
  // The one-second step of the waits.
  virtual Task<void> pause() = 0;
  virtual void hideLoginWindow() = 0;
  // Cookie restore, stale prune and stale-session refresh, in this order.
  virtual Task<void> prepare() = 0;
  virtual Task<std::optional<std::string>> captureDay(std::string origin, std::string dest, std::string day,
                                                      ResponseForm form) = 0;
  virtual Task<bool> silentRenewal() = 0;
  virtual Task<bool> autoLogin() = 0;
  // Whether automatic login is on ("auto_login" "1") and an account is stored.
  virtual Task<bool> autoLoginConfigured() = 0;
  virtual void confirmLoggedIn() = 0;
  virtual void sessionRefreshed() = 0;
  virtual void setLoggedOut(bool autoLoginFailed) = 0;
  // The login status reads logged out.
  virtual bool loggedOut() const = 0;
  virtual Task<void> snapshotCookies() = 0;
  virtual void note(std::string_view line) = 0;
};

// Looks up every day of `legs` in order; see LegRunOutcome. `host` must outlive the run.
Task<LegRunOutcome> runLegs(LegRunHost* host, std::vector<LegGroup> legs, ResponseForm form, AbortTest shouldAbort,
                            LegProgress progress);

}  // namespace tv
