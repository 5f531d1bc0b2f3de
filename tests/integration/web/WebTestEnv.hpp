// The web engine's test bed: a fresh data folder, a private keyring collection, the fake airline
// website as the web view's proxy, a login state of the test's own and an engine with short waits.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NotifyRecording.hpp"
#include "PrivateKeyring.hpp"
#include "FakeSite.hpp"
#include "RunTask.hpp"
#include "SASEngineTestPeer.hpp"
#include "TempHome.hpp"
#include "engine/LoginStatus.hpp"
#include "engine/web/SASEngine.hpp"

namespace tv::test {

// Waits short enough for tests, long enough for the web view's real page loads.
EngineTimings fastTimings();

// The log file's messages (time stamps cut off), oldest first.
std::vector<std::string> logMessages();
bool logHas(const std::string& fragment);
std::size_t logCount(const std::string& fragment);

// Loads `url` in the engine's web view outside the engine's own loads and waits until it finished.
bool loadAndWait(SASEngine& engine, const std::string& url, std::chrono::milliseconds timeout = std::chrono::seconds(15));
// Evaluates `js` in the page's own world; its value when that is a string.
std::optional<std::string> evalPage(SASEngine& engine, const std::string& js);

// The notification test bed's registered application and log come along (NotifyTest), so the
// logged-out notification can be read back.
class WebTest : public NotifyTest {
protected:
  WebTest();
  ~WebTest() override;

  // Starts the engine (after a test has set up the site); `opts` as given, the state of the test.
  void startEngine(EngineTimings timings = fastTimings(), std::string dataDir = "");
  void stopEngine();
  // The engine's steps and fields.
  SASEngineTestPeer peer() { return SASEngineTestPeer(*engine); }
  // Signs the web view in without the forms: session and single sign-on are live afterwards.
  void signIn();
  // Stores the site's account and switches automatic login on.
  void enableAutoLogin();
  // A day "yyyyMMdd" some weeks ahead.
  static std::string day(int offset = 0);

  PrivateKeyring keyring;
  FakeSite site;
  LoginState state;
  std::unique_ptr<SASEngine> engine;
  double clockShift = 0;  // added to the real clock, for the engine's time rules
};

}  // namespace tv::test
