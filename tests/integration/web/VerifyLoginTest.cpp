// Login verification and silent renewal against the fake website: probe first, then the renewal,
// then the automatic login; the renewal's page test reads only the login page's own load.
#include <gtest/gtest.h>

#include "WebTestEnv.hpp"
#include "engine/LegContract.hpp"
#include "platform/Spawn.hpp"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

class BusySide : public PollingSide {
public:
  bool running = false;
  bool isRunning() const override { return running; }
  void clearLastRevivalAttempt() override {}
  Task<void> loginFollowUp() override { co_return; }
};

class VerifyLoginTest : public WebTest {
protected:
  void SetUp() override {
    setPollingSide(&side);
    startEngine();
  }
  void TearDown() override { setPollingSide(nullptr); }
  BusySide side;
};

TEST_F(VerifyLoginTest, GuardsReturnAtOnceWithoutAChange) {
  signIn();
  site.clearRequests();
  side.running = true;
  runTask(engine->verifyLogin());
  side.running = false;
  state.setLoginWindowOpen(true);
  runTask(engine->verifyLogin());
  state.setLoginWindowOpen(false);
  EXPECT_EQ(engine->loginStatus(), SASLoginStatus::unknown);
  EXPECT_EQ(site.countRequests(site.hosts().site, "/"), 0u);
  EXPECT_FALSE(peer().probing());
}

TEST_F(VerifyLoginTest, ASecondVerificationWhileOneRunsReturnsAtOnce) {
  signIn();
  site.faults().noDataRequest = true;  // the first one's probe waits for its time-out
  auto first = spawn("verify", engine->verifyLogin());
  ASSERT_TRUE(spinUntil([&] { return peer().probing() && peer().hasPendingCapture(); }));
  auto probes = site.countRequests(site.hosts().site, "/book/flights");
  auto started = std::chrono::steady_clock::now();
  runTask(engine->verifyLogin(), 2s);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
  EXPECT_TRUE(peer().probing());
  EXPECT_TRUE(peer().hasPendingCapture());  // the first one's probe was not taken over
  EXPECT_EQ(site.countRequests(site.hosts().site, "/book/flights"), probes);
  first.cancel();
}

TEST_F(VerifyLoginTest, ARenewalThatNeverPassesTheSignInHostSaysSo) {
  signIn();  // the website session lives: its login page goes straight back to the website
  EXPECT_TRUE(runTask(peer().silentSSORefresh(12), 30s));
  EXPECT_TRUE(logHas("SSO-fornyelse: OK (stille) — " + site.hosts().signIn +
                     " ble IKKE besoekt; SSO-fristen er neppe rullet"));
  EXPECT_FALSE(logHas("fristen rullet)"));
}

TEST_F(VerifyLoginTest, AWorkingSessionIsConfirmedByTheFirstProbe) {
  signIn();
  std::optional<bool> sawChecking;
  state.signalLoginStatus().connect([&](const SASLoginStatus& s) {
    if (!sawChecking) sawChecking = s == SASLoginStatus::checking;
  });
  site.clearRequests();
  runTask(engine->verifyLogin(), 20s);
  EXPECT_TRUE(sawChecking.value_or(false));
  EXPECT_EQ(engine->loginStatus().kind(), SASLoginStatus::Kind::loggedIn);
  EXPECT_FALSE(peer().lastSessionRefresh());
  EXPECT_FALSE(peer().probing());
  EXPECT_EQ(site.countRequests(site.hosts().site, "/auth/login"), 0u);
  EXPECT_FALSE(keyring.itemsOf(Keychain::cookieService).empty());
  EXPECT_FALSE(logHas("SSO-fornyelse"));
}

// The user opens the login window while a check runs: the check ends where it stands, loads
// nothing more into the page the user signs in on, leaves the status as it found it and posts
// nothing (closing the window checks again).
TEST_F(VerifyLoginTest, OpeningTheLoginWindowEndsARunningCheck) {
  for (const char* phase : {"probe", "renewal"}) {
    SCOPED_TRACE(phase);
    const bool inProbe = std::string(phase) == "probe";
    stopEngine();
    startEngine();
    site.faults() = SiteFaults();
    signIn();
    const SASLoginStatus found = SASLoginStatus::loggedIn(1'700'000'000);
    state.setLoginStatus(found);
    if (inProbe) {
      site.faults().noDataRequest = true;  // the probe waits for its time-out
    } else {
      site.lapseSession();  // the probe is refused at once and the renewal's login page answers late
      site.faults().slowLoginRedirectMs = 2500;
    }
    site.clearRequests();
    NotifyLog notes;
    auto check = spawn("verify", engine->verifyLogin());
    ASSERT_TRUE(spinUntil([&] {
      return inProbe ? peer().hasPendingCapture() && site.countRequests(site.hosts().site, "/book/flights") == 1
                     : site.countRequests(site.hosts().site, "/auth/login") == 1;
    }, 10s));
    site.clearRequests();
    engine->openLogin();
    ASSERT_TRUE(spinUntil([&] { return !check.running(); }, 3s));
    EXPECT_EQ(engine->loginStatus(), found);
    EXPECT_FALSE(peer().probing());
    spinFor(3s);  // longer than the renewal's steps and waits
    EXPECT_EQ(site.countRequests(site.hosts().site, "/auth/login"), 1u);  // the window's own
    EXPECT_EQ(site.countRequests(site.hosts().site, "/book/flights"), 0u);
    EXPECT_EQ(site.countRequests(site.hosts().site, "/api/offers/flights"), 0u);
    EXPECT_FALSE(logHas("SSO-fornyelse: skjema vises"));
    EXPECT_EQ(engine->loginStatus(), found);
    EXPECT_TRUE(notes.settle().empty());
    peer().finishLogin();
  }
}

TEST_F(VerifyLoginTest, ALapsedSessionIsRenewedSilentlyThroughTheSignInHost) {
  signIn();
  site.lapseSession();
  runTask(engine->verifyLogin(), 40s);
  EXPECT_EQ(engine->loginStatus().kind(), SASLoginStatus::Kind::loggedIn);
  EXPECT_TRUE(peer().lastSessionRefresh());
  EXPECT_TRUE(logHas("SSO-fornyelse: OK (stille, via auth0 — fristen rullet)"));
  EXPECT_EQ(site.liveSessions(), 1u);  // the lapsed one is gone, the renewal made a new one
}

TEST_F(VerifyLoginTest, ADeadSingleSignOnShowsTheFormTwiceAndEndsLoggedOut) {
  signIn();
  site.lapseSession();
  site.lapseSignIn();
  runTask(engine->verifyLogin(), 60s);
  EXPECT_EQ(engine->loginStatus(), SASLoginStatus::loggedOut);
  EXPECT_FALSE(peer().probing());
  EXPECT_TRUE(logHas("SSO-fornyelse: skjema vises — dobbeltsjekker med ny runde"));
  EXPECT_TRUE(logHas("SSO-diagnose: cookies foer: sso→"));
  EXPECT_TRUE(logHas("SSO-diagnose: cookies naa: "));
  EXPECT_TRUE(logHas("SSO-fornyelse: skjema vises — SSO-oekten er doed"));
  EXPECT_TRUE(logHas("auto-innlogging: hoppet over (slaatt av)"));
  auto got = log.settle();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].summary, "⚠️ Logget ut av SAS");
  EXPECT_EQ(got[0].body, "Søkene får ingen data før du er innlogget igjen.");
}

TEST_F(VerifyLoginTest, TheRenewalTestsTheLoginPageNotThePageBeforeIt) {
  signIn();
  site.lapseSession();
  site.lapseSignIn();
  ASSERT_TRUE(loadAndWait(*engine, site.siteUrl() + "/"));  // a page the test would call "done"
  site.faults().slowLoginRedirectMs = 1500;
  EXPECT_FALSE(runTask(peer().silentSSORefresh(12), 40s));
  EXPECT_FALSE(logHas("SSO-fornyelse: OK"));
  EXPECT_TRUE(logHas("SSO-fornyelse: skjema vises — SSO-oekten er doed"));
}

TEST_F(VerifyLoginTest, ALookAlikeSignInHostIsNeverTakenForTheSignInForm) {
  site.faults().lookAlikeSignIn = true;
  EXPECT_FALSE(runTask(peer().silentSSORefresh(5), 20s));
  EXPECT_TRUE(peer().navHosts().count(site.hosts().lookAlikeSignIn));
  EXPECT_TRUE(logHas("SSO-fornyelse: timeout uten avklaring"));
  EXPECT_FALSE(logHas("skjema vises"));
}

TEST_F(VerifyLoginTest, ASilentAttemptEndsAWaitingCaptureAtOnce) {
  site.faults().noDataRequest = true;
  std::optional<std::optional<std::string>> got;
  struct Run {
    static Task<void> capture(SASEngine* e, std::optional<std::optional<std::string>>* out) {
      auto capture = SASEngineTestPeer(*e).capture("OSL", "CPH", "20300101", ResponseForm::offers, 30);
      out->emplace(co_await std::move(capture));
    }
    static Task<void> attempt(SASEngine* e) {
      auto attempt = SASEngineTestPeer(*e).silentSSOAttempt(1);
      co_await std::move(attempt);
    }
  };
  auto c = spawn("capture", Run::capture(engine.get(), &got));
  spinFor(200ms);
  auto a = spawn("attempt", Run::attempt(engine.get()));
  ASSERT_TRUE(spinUntil([&] { return got.has_value(); }, 1s));
  EXPECT_FALSE(*got);
  ASSERT_TRUE(spinUntil([&] { return !a.running(); }, 10s));
}

TEST_F(VerifyLoginTest, AStaleSessionIsRefreshedAndConfirmedBeforeTheLegs) {
  signIn();
  peer().setLastSessionRefresh(peer().now() - (6 * 3600 - 60));
  site.clearRequests();
  runTask(peer().refreshSessionIfStale(), 20s);
  EXPECT_EQ(site.countRequests(site.hosts().site, "/auth/login"), 0u);

  peer().setLastSessionRefresh(peer().now() - 6 * 3600);
  runTask(peer().refreshSessionIfStale(), 40s);
  EXPECT_EQ(site.countRequests(site.hosts().site, "/auth/login"), 1u);
  EXPECT_TRUE(logHas("SSO-fornyelse: bekreftet med ekte oppslag"));
  EXPECT_EQ(engine->loginStatus().kind(), SASLoginStatus::Kind::loggedIn);
  EXPECT_GT(*peer().lastSessionRefresh(), peer().now() - 60);

  // Renewed, but the data still refused: the status stays as it was.
  site.faults().data401 = true;
  state.setLoginStatus(SASLoginStatus::unknown);
  peer().setLastSessionRefresh(std::nullopt);
  runTask(peer().refreshSessionIfStale(), 40s);
  EXPECT_TRUE(logHas("SSO-fornyelse: SSO OK men offers ga INGEN data — poeng-sesjonen er doed, trenger ekte innlogging"));
  EXPECT_EQ(engine->loginStatus(), SASLoginStatus::unknown);
  EXPECT_FALSE(peer().lastSessionRefresh());
}

}  // namespace
}  // namespace tv::test
