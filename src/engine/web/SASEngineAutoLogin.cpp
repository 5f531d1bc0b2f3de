// The automatic login: the login page loaded in the hidden web view and the sign-in forms filled
// with the stored account, step by step, with the login window handed to the user when stuck.
#include "engine/web/SASEngine.hpp"

#include "engine/SAS.hpp"
#include "engine/AutoLoginSteps.hpp"
#include "engine/web/LoginWindow.hpp"
#include "engine/web/PageLoader.hpp"
#include "engine/PageScripts.hpp"
#include "models/TLLog.hpp"
#include "platform/HostSettings.hpp"
#include "platform/Sleep.hpp"
#include "platform/web/WebAwait.hpp"
#include "store/Settings.hpp"

namespace tv {

namespace {

bool autoLoginSwitchedOn() { return settings::autoLogin(); }

}  // namespace

Task<bool> SASEngine::attemptAutoLogin() { return tasks_.insulate<bool>("auto-login", autoLoginAttempt()); }

Task<bool> SASEngine::autoLoginConfigured() {
  if (!autoLoginSwitchedOn()) co_return false;
  co_return (co_await Keychain::refresh()).has_value();
}

Task<bool> SASEngine::autoLoginAttempt() {
  if (!autoLoginSwitchedOn()) {
    TLLog::note("auto-innlogging: hoppet over (slaatt av)");
    co_return false;
  }
  auto account = co_await Keychain::refresh();
  if (!account) {
    TLLog::note("auto-innlogging: hoppet over (ingen detaljer i noekkelringen)");
    co_return false;
  }
  if (isLoginWindowOpen()) co_return false;
  if (lastAutoLoginAttempt_ && now() - *lastAutoLoginAttempt_ < timings_.autoLoginSpacing) co_return false;
  lastAutoLoginAttempt_ = now();
  TLLog::note("auto-innlogging: starter (skjema + ev. Turnstile)");
  abortCapture();
  hideLoginWindow();
  co_await pruneCookiesNow();
  // The user who opens the login window takes over: no more typing into the page they use.
  if (isLoginWindowOpen()) co_return false;
  std::uint64_t load = loadOwn(SAS::loginURL());

  AutoLoginRound round;
  for (int step = 0; step < timings_.autoLoginSteps; ++step) {
    co_await sleepSeconds(timings_.autoLoginStepWait);
    if (isLoginWindowOpen()) co_return false;
    auto result = co_await autoLoginStep(*account, round.forced, load);
    if (isLoginWindowOpen()) co_return false;
    switch (countStep(round, result)) {
      case AutoLoginVerdict::succeeded:
        if (round.shown) hideLoginWindow();
        lastSessionRefresh_ = now();
        TLLog::note("auto-innlogging: fullfoert");
        co_await forgetSignInPages();
        co_await snapshotCookies();
        co_return true;
      case AutoLoginVerdict::visibleError:
        TLLog::note("auto-innlogging: synlig feilmelding i skjemaet — gir opp");
        giveUpAutoLogin();
        co_await forgetSignInPages();
        co_return false;
      case AutoLoginVerdict::sameFormRepeated:
        TLLog::note("auto-innlogging: samme skjema 3 ganger uten fremgang — gir opp");
        giveUpAutoLogin();
        co_await forgetSignInPages();
        co_return false;
      case AutoLoginVerdict::showWindow:
        window_->showQuietly();
        break;
      case AutoLoginVerdict::keepGoing:
        break;
    }
  }
  TLLog::note("auto-innlogging: ga opp etter ~210 s (Turnstile/ingen fremgang)");
  giveUpAutoLogin();
  co_await forgetSignInPages();
  co_return false;
}

void SASEngine::giveUpAutoLogin() {
  // Only a window still on screen becomes the user's login window; one the user already closed
  // must not leave the flag set, or the next pass would wait for a window nobody sees.
  if (window_->onScreen()) state_->setLoginWindowOpen(true);
}

Task<std::optional<std::string>> SASEngine::autoLoginStep(Keychain::Account account, bool force, std::uint64_t load) {
  // Until the login page's own load commits, WebKit would run the filler in the page before it.
  if (!loader_->committed(load)) co_return std::string("waiting");
  std::string script = pageScripts::autoLogin(HostSettings::current(), account.user, account.password, force);
  co_return co_await web::evaluateText(view_, std::move(script), pageScripts::world);
}

}  // namespace tv
