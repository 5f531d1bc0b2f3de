// SASEngine: the one hidden web view logged in to the airline's website. It loads the website's own
// search pages and captures the availability data they fetch, keeps the login alive (login window,
// silent renewal, automatic login, cookie vault) and runs the worker's legs (LegEngine).
//
// The operations the rest of the application calls (fetchLegs, verifyLogin, attemptAutoLogin) run
// as the engine's own tasks and start at once: a caller that is cancelled stops waiting, the
// operation goes on to its end. Views see it as their LoginControl; the steps below the operations
// are private, and the tests drive them one by one through their SASEngineTestPeer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <sigc++/signal.h>
#include <webkit/webkit.h>

#include "engine/LegContract.hpp"
#include "engine/LoginControl.hpp"
#include "engine/LoginStatus.hpp"
#include "engine/EngineTasks.hpp"
#include "engine/RenewalPage.hpp"
#include "models/Date.hpp"
#include "platform/GObjectPtr.hpp"
#include "platform/OneShot.hpp"
#include "platform/Spawn.hpp"
#include "support/Keychain.hpp"

namespace tv {

class LoginWindow;
class PageLoader;

// Every wait of the engine in seconds, and its step counts; tests shorten them.
struct EngineTimings {
  double captureTimeout = 60;      // a leg of the leg run
  double probeTimeout = 45;        // the login probe
  double pageLoadTimeout = 60;     // an own page load that has not committed is stopped
  double ssoStepWait = 1.5;        // before each page test of a silent attempt
  int ssoSteps = 12;               // page tests per silent attempt
  double ssoRetryWait = 3;         // before the second silent attempt
  double autoLoginStepWait = 1.5;  // before each step of the automatic login
  int autoLoginSteps = 140;
  double autoLoginSpacing = 300;   // between the starts of two automatic logins
  double sessionStaleAfter = 21600;
  double cookiePruneInterval = 86400;
  double waitStep = 1;             // the leg run's waits for the login window and a login check
};

struct EngineOptions {
  std::string dataDir;   // the web view's website data; empty: <data folder>/web
  std::string cacheDir;  // empty: <cache folder>/web
  EngineTimings timings;
  std::function<Date()> clock;   // empty: the real clock
  LoginState* state = nullptr;   // the published status and window flag; null: LoginState::shared()
};

// One data response as the capture hook posts it.
struct CapturedResponse {
  std::string url;                      // the address the page asked for (an XHR's final one)
  std::optional<std::string> finalUrl;  // where the request ended after its redirects, when posted
  std::string body;
  std::optional<int> status;            // its HTTP status, when posted
};

// The leg of the capture that waits.
struct PendingLeg {
  std::string origin;
  std::string dest;
  std::string outDate;
  ResponseForm form = ResponseForm::offers;
};

class SASEngine final : public LegEngine, public LoginControl {
public:
  // The application's engine, created on first use and kept until the process ends; it becomes the
  // worker's leg engine at once. GTK must be up: the application starts it before its services.
  static SASEngine& shared();

  explicit SASEngine(EngineOptions options = {});
  ~SASEngine() override;
  SASEngine(const SASEngine&) = delete;
  SASEngine& operator=(const SASEngine&) = delete;

  // ---- The views' side: the published state (LoginState carries the change signals) and the
  // login window.
  const SASLoginStatus& loginStatus() const override { return state_->loginStatus(); }
  sigc::signal<void(const SASLoginStatus&)>& signalLoginStatus() override { return state_->signalLoginStatus(); }
  bool isLoginWindowOpen() const override { return state_->isLoginWindowOpen(); }
  sigc::signal<void(bool)>& signalLoginWindowOpen() override { return state_->signalLoginWindowOpen(); }
  // Shows the login window and loads the login page; returns at once. A login check, a stale-session
  // refresh or a leg run's recovery under way ends there: the web view is the user's now.
  void openLogin() override;
  // The user left the login window (its done button or its close control): the application gives
  // the focus to a window of its own, as the login window had it.
  sigc::signal<void()>& signalLoginWindowClosed() { return loginWindowClosed_; }

  // ---- The worker's side.
  Task<LegRunOutcome> fetchLegs(std::vector<LegGroup> legs, ResponseForm form, AbortTest shouldAbort,
                                LegProgress progress) override;
  bool isLoggedOut() const override { return loginStatus() == SASLoginStatus::loggedOut; }
  // Confirms the login with a probe; else silent renewal, automatic login, each with a probe; else
  // logged out. Returns at once while the login window is open, a check runs or a pass runs.
  Task<void> verifyLogin() override;

  // Logs in with the stored account when "auto_login" is on; true when the page came back to the website.
  Task<bool> attemptAutoLogin();

private:
  class LegHost;
  // The tests' access to the steps below, defined by the tests.
  friend class SASEngineTestPeer;

  // The login window's done button and its close control.
  void finishLogin();
  void loginWindowClosed();

  // ---- Steps.
  // Loads the leg's search page and waits for its data (text), or nothing after `timeout` seconds,
  // when a newer capture or a login attempt takes the web view, or when the data request failed.
  Task<std::optional<std::string>> capture(std::string origin, std::string dest, std::string outDate,
                                           ResponseForm form, double timeout);
  // A capture of tomorrow's OSL–CPH points page: true when it brought a text.
  Task<bool> probeLogin();
  // Hands one captured response to the waiting capture. A response of the leg is no data (the
  // capture ends empty at once) when its status is not 2xx or its final address is not the leg's:
  // a lapsed session's request redirected to a sign-in page that answers 200.
  void resumeCapture(const CapturedResponse& response);
  // Ends the waiting capture, if any, with nothing.
  void abortCapture();

  Task<void> restoreCookiesIfNeeded();
  Task<void> snapshotCookies();
  Task<void> pruneCookiesNow();
  Task<void> pruneCookiesIfStale();
  Task<std::string> authCookieSummary();
  // Removes the sign-in domain's entries from WebKit's disk cache: the cached sign-in pages show
  // the user name in clear, and the account belongs in the keyring alone. Run after every use of
  // the sign-in forms (the login window left, an automatic login attempt), before a cookie snapshot.
  Task<void> forgetSignInPages();

  Task<bool> silentSSORefresh(int maxSteps);
  // Where one silent attempt ended: form or done, else waiting when its steps ran out.
  Task<RenewalPage> silentSSOAttempt(int maxSteps);
  // The renewal's page test of the page the own load `load` reached: waiting before it commits.
  Task<RenewalPage> silentSSOState(std::uint64_t load);
  Task<void> refreshSessionIfStale();
  // One step of the form filler on the page of the own load `load` ("waiting" before it commits).
  Task<std::optional<std::string>> autoLoginStep(Keychain::Account account, bool force, std::uint64_t load);

  void setLoggedOut(bool autoLoginFailed);
  void setTimings(const EngineTimings& t);
  Date now() const { return clock_(); }

  // Set-up (SASEngine.cpp).
  void buildWebView(const std::string& dataDir, const std::string& cacheDir);
  static void onScriptMessage(WebKitUserContentManager*, JSCValue* value, gpointer self);
  void hideLoginWindow();

  // Login window (SASEngineLogin.cpp).
  void loginFinished();
  static Task<void> openLoginTask(std::weak_ptr<bool> alive, SASEngine* self);
  // A completed sign-in: its pages leave the disk cache, then the cookies go to the vault.
  static Task<void> afterSignIn(SASEngine* self);
  bool onWebsite(const std::string& uri) const;

  // Verification, renewal and automatic login (SASEngineVerify.cpp, SASEngineAutoLogin.cpp).
  Task<void> verifyLoginSteps();
  // Probe; else silent renewal and probe; else automatic login and probe. Whether one confirmed it.
  Task<bool> confirmLogin();
  Task<bool> autoLoginAttempt();
  Task<bool> autoLoginConfigured();
  void giveUpAutoLogin();

  // Capture (SASEngineCapture.cpp).
  static Task<void> captureTimeout(std::weak_ptr<bool> alive, SASEngine* self, double seconds);
  std::uint64_t loadOwn(const std::string& url);

  // Cookies (SASEngineCookies.cpp).
  GRef<WebKitCookieManager> store() const { return cookies_; }

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  LoginState* state_;
  EngineTimings timings_;
  std::function<Date()> clock_;

  std::optional<Date> lastAutoLoginAttempt_;
  std::optional<Date> lastSessionRefresh_;
  bool probing_ = false;
  GRef<WebKitNetworkSession> session_;
  GRef<WebKitCookieManager> cookies_;
  GRef<WebKitUserContentManager> content_;
  GRef<WebKitWebView> view_;
  std::unique_ptr<PageLoader> loader_;
  std::unique_ptr<LoginWindow> window_;
  std::shared_ptr<OneShot<std::optional<std::string>>> pending_;
  std::optional<PendingLeg> pendingLeg_;
  TaskHandle timeoutTask_;
  std::set<std::string> navHosts_;
  std::optional<Date> lastCookiePrune_;
  bool cookiesRestored_ = false;
  gulong messageHandler_ = 0;
  std::string captureKey_;
  std::unique_ptr<LegHost> legHost_;
  // Every accepted "sniff" message, right before it is handed to the capture.
  sigc::signal<void(const CapturedResponse&)> captured_;
  sigc::signal<void()> loginWindowClosed_;
  EngineTasks tasks_;  // last: its tasks are cancelled first
};

}  // namespace tv
