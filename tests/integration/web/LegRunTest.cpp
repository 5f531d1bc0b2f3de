// One leg run through the real engine: the website's pages for each day, and the run's recovery
// of a lapsed session after its third empty capture.
#include <gtest/gtest.h>

#include "LegEventLines.hpp"
#include "WebTestEnv.hpp"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

// Runs whole legs through the engine: it asks for the days in order, keeps a text or an empty
// entry for each day tried, and after the third empty one renews the login. The fixture signs in
// and sets award data for OSL–BKK; a test then lapses the session, sets the time of its last
// refresh or opens the login window to steer the run. Results are judged by the texts, the reason
// the run ended, the login status and the requests the site saw.
class LegRunTest : public WebTest {
protected:
  void SetUp() override {
    startEngine();
    signIn();
    site.setData(DataForm::Award, "OSL", "BKK", "", site.fixture("award-one-flight.json"));
  }
  // Keeps only the texts and drops the reason the run ended; tests that need the reason, or must
  // act during the run, spawn fetchLegs themselves. `progress` gets one line per event and must
  // outlive the run.
  LegRunResult run(std::vector<LegGroup> legs, std::vector<std::string>* progress) {
    return runTask(engine->fetchLegs(std::move(legs), ResponseForm::award, {},
                                     [progress](const LegEvent& e) { progress->push_back(eventLine(e)); }),
                   90s)
        .texts;
  }
};

TEST_F(LegRunTest, ALapsedSessionIsRenewedAfterTheThirdEmptyCaptureAndTheRunGoesOn) {
  peer().setLastSessionRefresh(peer().now());  // fresh: no renewal before the legs
  site.lapseSession();
  std::vector<std::string> progress;
  auto result = run({{"OSL", "BKK", {day(0), day(1), day(2), day(3)}}}, &progress);
  const auto& days = result["OSL-BKK"];
  ASSERT_EQ(days.size(), 4u);
  // The first two empty days stay empty. The third triggers the renewal and is then loaded again,
  // so day(2) has text, and day(3) follows on the new session.
  EXPECT_FALSE(days.at(day(0)));
  EXPECT_FALSE(days.at(day(1)));
  ASSERT_TRUE(days.at(day(2)));
  EXPECT_NE(days.at(day(2))->find("\"isSoldOut\""), std::string::npos);
  EXPECT_TRUE(days.at(day(3)));
  // The renewal's line comes after day(2), and loading that day again reports no second line for
  // it.
  EXPECT_EQ(progress, (std::vector<std::string>{"OSL→BKK " + day(0), "OSL→BKK " + day(1), "OSL→BKK " + day(2),
                                               "logger inn på nytt", "OSL→BKK " + day(3)}));
  EXPECT_TRUE(logHas("SSO-fornyelse: OK (stille, via auth0 — fristen rullet)"));
  EXPECT_EQ(engine->loginStatus().kind(), SASLoginStatus::Kind::loggedIn);
  // The renewed login also reaches the vault, so a later run can restore it.
  EXPECT_FALSE(keyring.itemsOf(Keychain::cookieService).empty());
}

TEST_F(LegRunTest, ANeverEndingLoginEndsTheRunLoggedOut) {
  peer().setLastSessionRefresh(peer().now());
  site.lapseSession();
  // Without the single sign-on the silent renewal cannot succeed, so the run has to give up.
  site.lapseSignIn();
  std::vector<std::string> progress;
  auto result = run({{"OSL", "BKK", {day(0), day(1)}}, {"OSL", "NRT", {day(0), day(1)}}}, &progress);
  // Two empty days here and one in the next group make three; the run ends there and the fourth
  // day gets no entry.
  EXPECT_EQ(result["OSL-BKK"].size(), 2u);
  EXPECT_EQ(result["OSL-NRT"].size(), 1u);  // the third empty day, carried across groups
  EXPECT_EQ(result.count("OSL-NRT"), 1u);
  EXPECT_EQ(engine->loginStatus(), SASLoginStatus::loggedOut);
  EXPECT_TRUE(logHas("auto-innlogging: hoppet over (slaatt av)"));
  auto got = log.settle();
  // One notice for the whole run, although three days came back empty.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body, "Søkene får ingen data før du er innlogget igjen.");
}

TEST_F(LegRunTest, AStaleSessionIsRefreshedBeforeTheFirstDay) {
  // The fixture's sign-in does not count as a session refresh, so the run sees a stale session.
  // Its own requests are cleared here, leaving one login request to expect from the run.
  site.clearRequests();
  std::vector<std::string> progress;
  auto result = run({{"OSL", "BKK", {day(0)}}}, &progress);
  EXPECT_TRUE(result["OSL-BKK"].at(day(0)));
  EXPECT_EQ(site.countRequests(site.hosts().site, "/auth/login"), 1u);
  EXPECT_TRUE(logHas("SSO-fornyelse: bekreftet med ekte oppslag"));
  EXPECT_TRUE(peer().lastCookiePrune());
}

// The user opens the login window while the run's recovery renews the login: the renewal ends,
// the third day is not loaded again, and the run ends logged out as with the window open.
TEST_F(LegRunTest, OpeningTheLoginWindowEndsTheRecoveryLoggedOut) {
  peer().setLastSessionRefresh(peer().now());
  site.lapseSession();
  site.faults().slowLoginRedirectMs = 2500;  // the renewal's login page answers late
  std::optional<LegRunOutcome> result;
  // A static function takes all it needs as parameters, which the coroutine keeps in its frame;
  // the captures of a lambda would be lost with the lambda object.
  struct Run {
    static Task<void> into(SASEngine* e, std::vector<LegGroup> legs, std::optional<LegRunOutcome>* out) {
      auto legRun = e->fetchLegs(std::move(legs), ResponseForm::award, {}, {});
      out->emplace(co_await std::move(legRun));
    }
  };
  auto task = spawn("run", Run::into(engine.get(), {{"OSL", "BKK", {day(0), day(1), day(2), day(3)}}}, &result));
  // Waits until the renewal's login page has been asked for, so that the window opens in the
  // middle of the recovery. The requests are then cleared, and any login request counted later is
  // a new one.
  ASSERT_TRUE(spinUntil([&] { return site.countRequests(site.hosts().site, "/auth/login") == 1; }, 30s));
  site.clearRequests();
  engine->openLogin();
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }, 3s));
  const auto& days = result->texts["OSL-BKK"];
  // Three empty entries and none for day(3): the run stopped at the recovery instead of going on
  // with the leg.
  EXPECT_EQ(days, (DayTexts{{day(0), std::nullopt}, {day(1), std::nullopt}, {day(2), std::nullopt}}));
  EXPECT_EQ(result->end, RunEnd::loggedOut);
  EXPECT_EQ(engine->loginStatus(), SASLoginStatus::loggedOut);
  auto got = log.settle();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body, std::string(loggedOutText::windowOpenStart) + loggedOutText::bodyEnd);
  // Three seconds outlast the 2.5 s redirect delay, so a late answer that revived the renewal or
  // loaded the day again would show in the counts below.
  spinFor(3s);
  EXPECT_EQ(site.countRequests(site.hosts().site, "/auth/login"), 1u);  // the window's own
  EXPECT_EQ(site.countRequests(site.hosts().site, "/booking/award/flights"), 0u);
  EXPECT_FALSE(logHas("auto-innlogging: starter"));
  peer().finishLogin();
}

// A stale session's refresh before the first day ends the same way; the run then stops before the day.
TEST_F(LegRunTest, OpeningTheLoginWindowEndsAStaleSessionRefresh) {
  site.faults().slowLoginRedirectMs = 2500;
  // Starts from `unknown` so that the check at the end shows the aborted refresh left the status
  // alone, whereas a recovery cut short sets it to logged out.
  state.setLoginStatus(SASLoginStatus::unknown);
  std::optional<LegRunOutcome> result;
  struct Run {
    static Task<void> into(SASEngine* e, std::vector<LegGroup> legs, std::optional<LegRunOutcome>* out) {
      auto legRun = e->fetchLegs(std::move(legs), ResponseForm::award, {}, {});
      out->emplace(co_await std::move(legRun));
    }
  };
  site.clearRequests();
  auto task = spawn("run", Run::into(engine.get(), {{"OSL", "BKK", {day(0)}}}, &result));
  ASSERT_TRUE(spinUntil([&] { return site.countRequests(site.hosts().site, "/auth/login") == 1; }, 30s));
  site.clearRequests();
  engine->openLogin();
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }, 3s));
  EXPECT_TRUE(result->texts["OSL-BKK"].empty());
  // No day was tried, so the run reports the window as its reason and not a logged-out session.
  EXPECT_EQ(result->end, RunEnd::loginWindowOpened);
  EXPECT_TRUE(logHas("runde avbrutt: innloggingsvinduet ble aapnet"));
  EXPECT_EQ(engine->loginStatus(), SASLoginStatus::unknown);
  spinFor(3s);
  EXPECT_EQ(site.countRequests(site.hosts().site, "/auth/login"), 1u);
  EXPECT_EQ(site.countRequests(site.hosts().site, "/book/flights"), 0u);
  peer().finishLogin();
}

}  // namespace
}  // namespace tv::test
