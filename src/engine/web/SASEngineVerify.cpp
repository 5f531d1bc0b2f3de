// Login verification and the silent renewal: the website's login page loaded with the cookies the
// web view holds, which comes back to the website by itself while the single sign-on lives.
#include "engine/web/SASEngine.hpp"

#include "engine/SAS.hpp"
#include "engine/HostTests.hpp"
#include "engine/web/PageLoader.hpp"
#include "engine/PageScripts.hpp"
#include "models/TLLog.hpp"
#include "platform/HostSettings.hpp"
#include "platform/Sleep.hpp"
#include "platform/web/WebAwait.hpp"
#include "store/Database.hpp"

namespace tv {

namespace {

// Clears the flag on every way out of the verification, also when the engine's task ends early.
class ProbingScope {
public:
  ProbingScope(std::weak_ptr<bool> alive, bool* flag) : alive_(std::move(alive)), flag_(flag) { *flag_ = true; }
  ProbingScope(const ProbingScope&) = delete;
  ~ProbingScope() {
    if (!alive_.expired()) *flag_ = false;
  }

private:
  std::weak_ptr<bool> alive_;
  bool* flag_;
};

void noteRenewed(const std::set<std::string>& navHosts) {
  bool visited = false;
  for (const auto& h : navHosts) visited = visited || hostTests::isSignInHost(h);
  if (visited) {
    TLLog::note("SSO-fornyelse: OK (stille, via auth0 — fristen rullet)");
  } else {
    TLLog::note("SSO-fornyelse: OK (stille) — " + HostSettings::current().signInHost() +
                " ble IKKE besoekt; SSO-fristen er neppe rullet");
  }
}

}  // namespace

Task<void> SASEngine::verifyLogin() { return tasks_.insulate("verify-login", verifyLoginSteps()); }

Task<void> SASEngine::verifyLoginSteps() {
  if (isLoginWindowOpen() || probing_ || pollingSide().isRunning()) co_return;
  ProbingScope scope(alive_, &probing_);
  const SASLoginStatus found = loginStatus();
  state_->setLoginStatus(SASLoginStatus::checking);
  hideLoginWindow();
  // The user who opens the login window takes the web view over: the check ends where it stands,
  // says nothing, and the window's closing checks again.
  auto confirmed = co_await tasks_.runEndable<bool>("login-check", confirmLogin());
  if (!confirmed) {
    if (loginStatus() == SASLoginStatus::checking)
      state_->setLoginStatus(found == SASLoginStatus::checking ? SASLoginStatus::unknown : found);
    co_return;
  }
  if (*confirmed) {
    state_->setLoginStatus(SASLoginStatus::loggedIn(now()));
    co_await snapshotCookies();
    co_return;
  }
  setLoggedOut(co_await autoLoginConfigured());
}

Task<bool> SASEngine::confirmLogin() {
  co_await restoreCookiesIfNeeded();
  bool ok = co_await probeLogin();
  if (!ok) {
    bool renewed = co_await silentSSORefresh(timings_.ssoSteps);
    if (renewed) ok = co_await probeLogin();
    if (ok) lastSessionRefresh_ = now();
  }
  if (!ok) {
    bool loggedIn = co_await autoLoginAttempt();
    if (loggedIn) ok = co_await probeLogin();
  }
  co_return ok;
}

Task<bool> SASEngine::silentSSORefresh(int maxSteps) {
  std::string before = co_await authCookieSummary();
  RenewalPage r = co_await silentSSOAttempt(maxSteps);
  if (r == RenewalPage::form) {
    TLLog::note("SSO-fornyelse: skjema vises — dobbeltsjekker med ny runde");
    co_await sleepSeconds(timings_.ssoRetryWait);
    r = co_await silentSSOAttempt(maxSteps);
    if (r == RenewalPage::form) {
      TLLog::note("SSO-diagnose: cookies foer: " + before);
      std::string nowSummary = co_await authCookieSummary();
      TLLog::note("SSO-diagnose: cookies naa: " + nowSummary);
      TLLog::note("SSO-fornyelse: skjema vises — SSO-oekten er doed");
      co_return false;
    }
  }
  if (r == RenewalPage::done) {
    noteRenewed(navHosts_);
    co_return true;
  }
  TLLog::note("SSO-fornyelse: timeout uten avklaring");
  co_return false;
}

Task<RenewalPage> SASEngine::silentSSOAttempt(int maxSteps) {
  abortCapture();
  co_await pruneCookiesNow();
  navHosts_.clear();
  std::uint64_t load = loadOwn(SAS::loginURL());
  for (int step = 0; step < maxSteps; ++step) {
    co_await sleepSeconds(timings_.ssoStepWait);
    if (navHosts_.empty()) continue;
    RenewalPage page = co_await silentSSOState(load);
    if (page != RenewalPage::waiting) co_return page;
  }
  co_return RenewalPage::waiting;
}

Task<RenewalPage> SASEngine::silentSSOState(std::uint64_t load) {
  // Until the login page's own load commits, WebKit would test the page before it.
  if (!loader_->committed(load)) co_return RenewalPage::waiting;
  auto answer = co_await web::evaluateText(view_, pageScripts::ssoState(HostSettings::current()), pageScripts::world);
  co_return readRenewalPage(answer);
}

Task<void> SASEngine::refreshSessionIfStale() {
  if (isLoginWindowOpen()) co_return;
  co_await restoreCookiesIfNeeded();
  // A refresh time ahead of the clock (set back meanwhile) counts as fresh.
  if (lastSessionRefresh_ && now() - *lastSessionRefresh_ < timings_.sessionStaleAfter) co_return;
  bool renewed = co_await silentSSORefresh(timings_.ssoSteps);
  if (!renewed) co_return;
  bool confirmed = co_await probeLogin();
  if (confirmed) {
    lastSessionRefresh_ = now();
    state_->setLoginStatus(SASLoginStatus::loggedIn(now()));
    TLLog::note("SSO-fornyelse: bekreftet med ekte oppslag");
    co_await snapshotCookies();
  } else {
    TLLog::note("SSO-fornyelse: SSO OK men offers ga INGEN data — poeng-sesjonen er doed, trenger ekte innlogging");
  }
}

}  // namespace tv
