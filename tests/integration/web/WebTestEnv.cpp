// The web engine's test bed.
#include "WebTestEnv.hpp"

#include <sstream>

#include "WebToolkit.hpp"
#include "models/DateFmt.hpp"
#include "models/TLLog.hpp"
#include "platform/HostSettings.hpp"
#include "platform/web/LoadEvents.hpp"
#include "platform/web/WebAwait.hpp"
#include "store/Database.hpp"
#include "support/Keychain.hpp"

namespace tv::test {

// Fields not set here keep the defaults of EngineTimings. A test that needs other waits can change
// the returned copy and hand it to startEngine().
EngineTimings fastTimings() {
  EngineTimings t;
  t.captureTimeout = 8;
  t.probeTimeout = 6;
  t.pageLoadTimeout = 10;
  t.ssoStepWait = 0.3;
  t.ssoRetryWait = 0.3;
  t.autoLoginStepWait = 0.3;
  t.autoLoginSteps = 60;
  t.waitStep = 0.1;
  return t;
}

std::vector<std::string> logMessages() {
  std::istringstream in(readFile(TLLog::path()));
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    // Only the text up to the first blank goes: "12:00 a b" becomes "a b". A line without a blank
    // is kept whole.
    auto blank = line.find(' ');
    out.push_back(blank == std::string::npos ? line : line.substr(blank + 1));
  }
  return out;
}

// Counts messages, not occurrences: a message with the fragment twice adds one. The log is read
// anew at each call, so a test can ask again while the engine runs.
std::size_t logCount(const std::string& fragment) {
  std::size_t n = 0;
  for (const auto& m : logMessages()) n += m.find(fragment) != std::string::npos;
  return n;
}

bool logHas(const std::string& fragment) { return logCount(fragment) > 0; }

bool loadAndWait(SASEngine& engine, const std::string& url, std::chrono::milliseconds timeout) {
  web::LoadEvents events(SASEngineTestPeer(engine).webView());
  bool finished = false;
  events.signalChanged().connect([&](WebKitLoadEvent ev, const std::string&) {
    if (ev == WEBKIT_LOAD_FINISHED) finished = true;
  });
  webkit_web_view_load_uri(SASEngineTestPeer(engine).webView(), url.c_str());
  bool ok = spinUntil([&] { return finished; }, timeout);
  if (!ok) {
    const char* now = webkit_web_view_get_uri(SASEngineTestPeer(engine).webView());
    ADD_FAILURE() << "load of " << url << " did not finish; the view shows " << (now ? now : "nothing")
                  << (webkit_web_view_is_loading(SASEngineTestPeer(engine).webView()) ? " (loading)" : "");
  }
  return ok;
}

std::optional<std::string> evalPage(SASEngine& engine, const std::string& js) {
  return runTask(web::evaluateText(GRef<WebKitWebView>::share(SASEngineTestPeer(engine).webView()), js, ""));
}

// The order counts: the site's environment is applied before the settings are read again, and both
// are done before a test can call startEngine().
WebTest::WebTest() {
  EXPECT_TRUE(keyring.ready());
  EXPECT_TRUE(site.start());
  site.applyEnv();
  HostSettings::reloadForTests();
  Database::shared();
  // The keychain's copy in memory outlives a test, so it is dropped here and again in the
  // destructor; otherwise one test could read another's values.
  Keychain::forgetCopyForTesting();
}

// The engine is stopped while the fixture's members still live, because it holds a pointer to
// state and a clock that reads clockShift.
WebTest::~WebTest() {
  stopEngine();
  Keychain::forgetCopyForTesting();
}

namespace {

// WebKit takes a moment to tear down an engine's web view and network session; an engine made in
// that moment in the same process may see its loads fail inside WebKit. Only tests that run one
// after another in one process meet this (ctest runs each in a process of its own).
std::optional<std::chrono::steady_clock::time_point>& lastEngineStop() {
  // Static, so the time survives the fixture and the next test in the same process sees it. Empty
  // until a first engine has stopped.
  static std::optional<std::chrono::steady_clock::time_point> at;
  return at;
}

void settleAfterLastEngine() {
  constexpr auto kSettle = std::chrono::milliseconds(1500);
  if (!lastEngineStop()) return;
  auto since = std::chrono::steady_clock::now() - *lastEngineStop();
  // Only the rest of the pause is waited for: an engine stopped 400 ms ago leaves 1100 ms, one
  // stopped two seconds ago leaves none.
  if (since < kSettle) spinFor(std::chrono::duration_cast<std::chrono::milliseconds>(kSettle - since));
}

}  // namespace

void WebTest::startEngine(EngineTimings timings, std::string dataDir) {
  startWebToolkit();
  settleAfterLastEngine();
  EngineOptions o;
  o.dataDir = std::move(dataDir);
  o.timings = timings;
  o.state = &state;
  o.clock = [this] { return dateNow() + clockShift; };
  engine = std::make_unique<SASEngine>(std::move(o));
}

void WebTest::stopEngine() {
  // Makes a second call harmless, such as the destructor's after a test has stopped the engine
  // itself.
  if (!engine) return;
  engine.reset();
  spinFor(std::chrono::milliseconds(50));
  // Taken after the short spin, so the settling time counts from the end of it.
  lastEngineStop() = std::chrono::steady_clock::now();
}

void WebTest::signIn() {
  ASSERT_TRUE(loadAndWait(*engine, site.quickSignInUrl()));
  // The end of the page load alone does not prove the sign-in; the site itself must count a live
  // session.
  ASSERT_TRUE(spinUntil([&] { return site.liveSessions() > 0; }));
}

void WebTest::enableAutoLogin() {
  ASSERT_TRUE(runTask(Keychain::save(site.user(), site.password())));
  Database::shared().set("auto_login", "1");
}

std::string WebTest::day(int offset) {
  // Offset 0 gives the day 30 days from now and offset 2 the one 32 days ahead. The ISO date then
  // loses its hyphens, as 2030-01-02 becomes 20300102.
  std::string d = DateFmt::iso.format(dateNow() + 86400.0 * (30 + offset));
  std::erase(d, '-');
  return d;
}

}  // namespace tv::test
