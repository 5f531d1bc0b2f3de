// One leg run through the real engine: the website's pages for each day, and the run's recovery
// of a lapsed session after its third empty capture.
#include <gtest/gtest.h>

#include "WebTestEnv.hpp"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

class LegRunTest : public WebTest {
protected:
  void SetUp() override {
    startEngine();
    signIn();
    site.setData(DataForm::Award, "OSL", "BKK", "", site.fixture("award-one-flight.json"));
  }
  LegRunResult run(std::vector<LegGroup> legs, std::vector<std::string>* progress) {
    return runTask(engine->fetchLegs(std::move(legs), true, {},
                                     [progress](const std::string& l, const std::string& d) {
                                       progress->push_back(d.empty() ? l : l + " " + d);
                                     }),
                   90s);
  }
};

TEST_F(LegRunTest, ALapsedSessionIsRenewedAfterTheThirdEmptyCaptureAndTheRunGoesOn) {
  engine->setLastSessionRefresh(engine->now());  // fresh: no renewal before the legs
  site.lapseSession();
  std::vector<std::string> progress;
  auto result = run({{"OSL", "BKK", {day(0), day(1), day(2), day(3)}}}, &progress);
  const auto& days = result["OSL-BKK"];
  ASSERT_EQ(days.size(), 4u);
  EXPECT_FALSE(days.at(day(0)));
  EXPECT_FALSE(days.at(day(1)));
  ASSERT_TRUE(days.at(day(2)));
  EXPECT_NE(days.at(day(2))->find("\"isSoldOut\""), std::string::npos);
  EXPECT_TRUE(days.at(day(3)));
  EXPECT_EQ(progress, (std::vector<std::string>{"OSL→BKK " + day(0), "OSL→BKK " + day(1), "OSL→BKK " + day(2),
                                               "logger inn på nytt", "OSL→BKK " + day(3)}));
  EXPECT_TRUE(logHas("SSO-fornyelse: OK (stille, via auth0 — fristen rullet)"));
  EXPECT_EQ(engine->loginStatus().kind(), SASLoginStatus::Kind::loggedIn);
  EXPECT_FALSE(keyring.itemsOf(Keychain::cookieService).empty());
}

TEST_F(LegRunTest, ANeverEndingLoginEndsTheRunLoggedOut) {
  engine->setLastSessionRefresh(engine->now());
  site.lapseSession();
  site.lapseSignIn();
  std::vector<std::string> progress;
  auto result = run({{"OSL", "BKK", {day(0), day(1)}}, {"OSL", "NRT", {day(0), day(1)}}}, &progress);
  EXPECT_EQ(result["OSL-BKK"].size(), 2u);
  EXPECT_EQ(result["OSL-NRT"].size(), 1u);  // the third empty day, carried across groups
  EXPECT_EQ(result.count("OSL-NRT"), 1u);
  EXPECT_EQ(engine->loginStatus(), SASLoginStatus::loggedOut);
  EXPECT_TRUE(logHas("auto-innlogging: hoppet over (slaatt av)"));
  auto got = log.settle();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body, "Søkene får ingen data før du er innlogget igjen.");
}

TEST_F(LegRunTest, AStaleSessionIsRefreshedBeforeTheFirstDay) {
  site.clearRequests();
  std::vector<std::string> progress;
  auto result = run({{"OSL", "BKK", {day(0)}}}, &progress);
  EXPECT_TRUE(result["OSL-BKK"].at(day(0)));
  EXPECT_EQ(site.countRequests(site.hosts().site, "/auth/login"), 1u);
  EXPECT_TRUE(logHas("SSO-fornyelse: bekreftet med ekte oppslag"));
  EXPECT_TRUE(engine->lastCookiePrune());
}

}  // namespace
}  // namespace tv::test
