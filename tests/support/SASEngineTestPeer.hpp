// SASEngineTestPeer: the tests' hand on the engine's private steps and fields, so they can drive the
// capture, the cookie vault, the renewal and the login window one step at a time.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/web/SASEngine.hpp"

namespace tv {

class SASEngineTestPeer {
public:
  explicit SASEngineTestPeer(SASEngine& engine) : e_(engine) {}

  // Steps.
  void finishLogin() { e_.finishLogin(); }
  void loginWindowClosed() { e_.loginWindowClosed(); }
  Task<std::optional<std::string>> capture(std::string origin, std::string dest, std::string outDate, ResponseForm form,
                                           double timeout) {
    return e_.capture(std::move(origin), std::move(dest), std::move(outDate), form, timeout);
  }
  Task<bool> probeLogin() { return e_.probeLogin(); }
  void resumeCapture(const CapturedResponse& response) { e_.resumeCapture(response); }
  void abortCapture() { e_.abortCapture(); }
  Task<void> restoreCookiesIfNeeded() { return e_.restoreCookiesIfNeeded(); }
  Task<void> snapshotCookies() { return e_.snapshotCookies(); }
  Task<void> pruneCookiesNow() { return e_.pruneCookiesNow(); }
  Task<void> pruneCookiesIfStale() { return e_.pruneCookiesIfStale(); }
  Task<std::string> authCookieSummary() { return e_.authCookieSummary(); }
  Task<void> forgetSignInPages() { return e_.forgetSignInPages(); }
  Task<bool> silentSSORefresh(int maxSteps) { return e_.silentSSORefresh(maxSteps); }
  Task<RenewalPage> silentSSOAttempt(int maxSteps) { return e_.silentSSOAttempt(maxSteps); }
  Task<void> refreshSessionIfStale() { return e_.refreshSessionIfStale(); }
  void setLoggedOut(bool autoLoginFailed) { e_.setLoggedOut(autoLoginFailed); }

  // Fields.
  WebKitWebView* webView() const { return e_.view_.get(); }
  LoginWindow& hostWindow() { return *e_.window_; }
  WebKitCookieManager* cookieStore() const { return e_.cookies_.get(); }
  PageLoader& loader() { return *e_.loader_; }
  const std::set<std::string>& navHosts() const { return e_.navHosts_; }
  bool probing() const { return e_.probing_; }
  bool cookiesRestored() const { return e_.cookiesRestored_; }
  bool hasPendingCapture() const { return e_.pending_ != nullptr; }
  const std::optional<PendingLeg>& pendingLeg() const { return e_.pendingLeg_; }
  std::optional<Date> lastAutoLoginAttempt() const { return e_.lastAutoLoginAttempt_; }
  std::optional<Date> lastSessionRefresh() const { return e_.lastSessionRefresh_; }
  std::optional<Date> lastCookiePrune() const { return e_.lastCookiePrune_; }
  const EngineTimings& timings() const { return e_.timings_; }
  Date now() const { return e_.now(); }
  // Every accepted "sniff" message, right before it is handed to the capture.
  sigc::signal<void(const CapturedResponse&)>& signalCaptured() { return e_.captured_; }
  // The key this run's capture hook signs its messages with; a message without it is dropped.
  const std::string& captureKey() const { return e_.captureKey_; }

  // Hooks.
  void setLastAutoLoginAttempt(std::optional<Date> d) { e_.lastAutoLoginAttempt_ = d; }
  void setLastSessionRefresh(std::optional<Date> d) { e_.lastSessionRefresh_ = d; }
  void setLastCookiePrune(std::optional<Date> d) { e_.lastCookiePrune_ = d; }
  void setTimings(const EngineTimings& t) { e_.setTimings(t); }

private:
  SASEngine& e_;
};

}  // namespace tv
