// The login window: opening it for the user, leaving it by the done button or the close control,
// deciding whether a sign-in was completed, and what runs next.
#include "engine/web/SASEngine.hpp"

#include "engine/HostTests.hpp"
#include "engine/SAS.hpp"
#include "engine/web/LoginWindow.hpp"
#include "models/TLLog.hpp"
#include "platform/HostRules.hpp"

namespace tv {

void SASEngine::openLogin() {
  TLLog::note("innlogging: vindu aapnet");
  state_->setLoginWindowOpen(true);
  window_->showForUser();
  // Nothing of ours may load renewal or probe pages into the page the user is signing in on.
  tasks_.endEndables();
  tasks_.spawn("login-window", openLoginTask(alive_, this));
}

Task<void> SASEngine::openLoginTask(std::weak_ptr<bool> alive, SASEngine* self) {
  co_await self->restoreCookiesIfNeeded();
  co_await self->pruneCookiesNow();
  if (alive.expired()) co_return;
  self->navHosts_.clear();
  self->loadOwn(SAS::loginURL());
}

Task<void> SASEngine::afterSignIn(SASEngine* self) {
  co_await self->forgetSignInPages();
  co_await self->snapshotCookies();
}

void SASEngine::finishLogin() {
  hideLoginWindow();
  loginFinished();
}

void SASEngine::loginWindowClosed() {
  window_->layOutHidden();
  // A window the automatic login showed without handing it over closes without a follow-up.
  if (isLoginWindowOpen()) loginFinished();
}

bool SASEngine::onWebsite(const std::string& uri) const {
  auto at = hostRules::parseUri(uri);
  return at && hostTests::isWebsiteHost(at->host) && !at->path.starts_with("/auth/");
}

void SASEngine::loginFinished() {
  state_->setLoginWindowOpen(false);
  bool sawSignIn = false;
  for (const auto& h : navHosts_) sawSignIn = sawSignIn || hostTests::isSignInHost(h);
  const char* uri = webkit_web_view_get_uri(view_.get());
  bool complete = uri && sawSignIn && onWebsite(uri);
  if (complete) {
    lastSessionRefresh_ = now();
    state_->setLoginStatus(SASLoginStatus::checking);
    TLLog::note("innlogging: vindu lukket — auth0-runde fullfoert, oekten regnes fersk");
    tasks_.spawn("cookie-snapshot", afterSignIn(this));
  } else {
    TLLog::note(std::string("innlogging: vindu lukket UTEN fullfoert auth0-runde (auth besoekt: ") +
                (sawSignIn ? "true" : "false") + ") — antar ingenting, bekrefter");
    // The user may have typed their name into the forms all the same.
    tasks_.spawn("sign-in-pages", forgetSignInPages());
  }
  pollingSide().clearLastRevivalAttempt();
  loginWindowClosed_.emit();
  tasks_.spawn("login-follow-up", pollingSide().loginFollowUp());
}

}  // namespace tv
