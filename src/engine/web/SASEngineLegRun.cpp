// The leg run through the engine: the worker's one call per watcher and pass.
#include "engine/web/SASEngineLegHost.hpp"

#include "models/TLLog.hpp"
#include "platform/Sleep.hpp"

namespace tv {

Task<void> SASEngine::LegHost::pause() { co_await sleepSeconds(e_->timings_.waitStep); }

Task<void> SASEngine::LegHost::prepare() {
  // The vault goes back first, so a prune that is due also sees the restored cookies.
  co_await e_->restoreCookiesIfNeeded();
  co_await e_->pruneCookiesIfStale();
  // Endable, so openLogin can stop a renewal under way; its outcome is not looked at here.
  co_await e_->tasks_.runEndable("session-refresh", e_->refreshSessionIfStale());
}

Task<bool> SASEngine::LegHost::silentRenewal() {
  auto renewed = co_await e_->tasks_.runEndable<bool>("recovery-renewal", e_->silentSSORefresh(e_->timings_.ssoSteps));
  // Empty when the task was ended early, which counts as not renewed.
  co_return renewed.value_or(false);
}

Task<bool> SASEngine::LegHost::autoLogin() {
  // Not attemptAutoLogin, whose insulated task would outlive the ending of this one.
  auto loggedIn = co_await e_->tasks_.runEndable<bool>("recovery-auto-login", e_->autoLoginAttempt());
  co_return loggedIn.value_or(false);
}

void SASEngine::LegHost::note(std::string_view line) { TLLog::note(line); }

Task<LegRunOutcome> SASEngine::fetchLegs(std::vector<LegGroup> legs, ResponseForm form, AbortTest shouldAbort,
                                         LegProgress progress) {
  return tasks_.insulate<LegRunOutcome>(
      "leg-run", runLegs(legHost_.get(), std::move(legs), form, std::move(shouldAbort), std::move(progress)));
}

}  // namespace tv
