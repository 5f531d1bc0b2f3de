// The leg run's rules against a scripted host: waits, abort, the login window, the count of empty
// captures across groups, the one recovery and what the result holds.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "LegEventLines.hpp"
#include "RunTask.hpp"
#include "engine/LegRun.hpp"

namespace tv {
namespace {

using test::runTask;

class ScriptedHost : public LegRunHost {
public:
  std::deque<std::optional<std::string>> captures;  // answers in order; none left: no text
  bool renewalOk = false, autoLoginOk = false, configured = false;
  bool windowOpen = false, probingNow = false;
  bool statusLoggedOut = false;
  std::vector<std::string> calls;
  std::function<void()> onPause, onCapture, onRenewal;

  bool loginWindowOpen() const override { return windowOpen; }
  bool probing() const override { return probingNow; }
  Task<void> pause() override {
    calls.push_back("pause");
    if (onPause) onPause();
    co_return;
  }
  void hideLoginWindow() override { calls.push_back("hide"); }
  Task<void> prepare() override {
    calls.push_back("prepare");
    co_return;
  }
  Task<std::optional<std::string>> captureDay(std::string o, std::string d, std::string day,
                                              ResponseForm form) override {
    calls.push_back("capture " + o + "-" + d + " " + day + (form == ResponseForm::award ? " award" : ""));
    if (onCapture) onCapture();
    std::optional<std::string> r;
    if (!captures.empty()) {
      r = captures.front();
      captures.pop_front();
    }
    co_return r;
  }
  Task<bool> silentRenewal() override {
    calls.push_back("renewal");
    if (onRenewal) onRenewal();
    co_return renewalOk;
  }
  Task<bool> autoLogin() override {
    calls.push_back("autologin");
    co_return autoLoginOk;
  }
  Task<bool> autoLoginConfigured() override { co_return configured; }
  void confirmLoggedIn() override { calls.push_back("loggedIn"); }
  void sessionRefreshed() override { calls.push_back("refreshed"); }
  void setLoggedOut(bool f) override {
    calls.push_back(std::string("loggedOut ") + (f ? "true" : "false"));
    statusLoggedOut = true;
  }
  bool loggedOut() const override { return statusLoggedOut; }
  Task<void> snapshotCookies() override {
    calls.push_back("snapshot");
    co_return;
  }
  void note(std::string_view line) override { calls.push_back("note " + std::string(line)); }

  std::size_t count(const std::string& prefix) const {
    std::size_t n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }
};

struct Progress {
  std::vector<std::string> lines;
  LegProgress fn() {
    return [this](const LegEvent& e) { lines.push_back(test::eventLine(e)); };
  }
};

LegGroup group(std::string o, std::string d, std::vector<std::string> days) { return {o, d, std::move(days)}; }

LegRunOutcome runOutcome(ScriptedHost& h, std::vector<LegGroup> legs, Progress* p = nullptr, AbortTest abort = {}) {
  return runTask(runLegs(&h, std::move(legs), ResponseForm::award, std::move(abort), p ? p->fn() : LegProgress()));
}

LegRunResult run(ScriptedHost& h, std::vector<LegGroup> legs, Progress* p = nullptr, AbortTest abort = {}) {
  return runOutcome(h, std::move(legs), p, std::move(abort)).texts;
}

TEST(LegRunRulesTest, AnEmptyBatchStillWaitsHidesAndPreparesButTakesNoSnapshot) {
  ScriptedHost h;
  h.windowOpen = true;
  int waits = 0;
  h.onPause = [&] {
    if (++waits == 2) h.windowOpen = false;
  };
  Progress p;
  auto result = run(h, {}, &p);
  EXPECT_TRUE(result.empty());
  EXPECT_EQ(h.calls, (std::vector<std::string>{"pause", "pause", "hide", "prepare"}));
  EXPECT_EQ(p.lines, (std::vector<std::string>{"venter på innlogging", "venter på innlogging"}));
}

TEST(LegRunRulesTest, ARunningLoginCheckIsWaitedForWithoutProgress) {
  ScriptedHost h;
  h.probingNow = true;
  int waits = 0;
  h.onPause = [&] {
    if (++waits == 3) h.probingNow = false;
  };
  h.captures = {"a"};
  Progress p;
  run(h, {group("OSL", "BKK", {"20300101"})}, &p);
  EXPECT_EQ(h.count("pause"), 3u);
  EXPECT_EQ(p.lines, (std::vector<std::string>{"OSL→BKK 20300101"}));
  EXPECT_EQ(h.calls[3], "hide");  // the view is taken over only after the check
}

TEST(LegRunRulesTest, ResultHoldsReachedGroupsDaysAndMergesRepeatedPairs) {
  ScriptedHost h;
  h.captures = {"t1", std::nullopt, "t3"};
  Progress p;
  auto result = run(h, {group("OSL", "BKK", {"d1", "d2"}), group("OSL", "NRT", {}), group("OSL", "BKK", {"d3"})}, &p);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result["OSL-BKK"], (DayTexts{{"d1", "t1"}, {"d2", std::nullopt}, {"d3", "t3"}}));
  EXPECT_TRUE(result.at("OSL-NRT").empty());
  EXPECT_EQ(p.lines, (std::vector<std::string>{"OSL→BKK d1", "OSL→BKK d2", "OSL→BKK d3"}));
  EXPECT_EQ(h.count("loggedIn"), 2u);
  EXPECT_EQ(h.calls.back(), "snapshot");
}

TEST(LegRunRulesTest, TheAbortTestEndsTheRunBeforeADay) {
  ScriptedHost h;
  h.captures = {"a", "b"};
  int asked = 0;
  auto result = run(h, {group("OSL", "BKK", {"d1", "d2"}), group("OSL", "NRT", {"d1"}), group("OSL", "HND", {"d1"})},
                    nullptr, [&] { return ++asked == 3; });
  EXPECT_EQ(result.size(), 2u);
  EXPECT_EQ(result["OSL-BKK"].size(), 2u);
  EXPECT_TRUE(result.at("OSL-NRT").empty());
  EXPECT_EQ(h.count("note"), 0u);
  EXPECT_EQ(h.count("snapshot"), 0u);  // an early end takes no snapshot
}

TEST(LegRunRulesTest, OpeningTheLoginWindowStopsBeforeTheNextDay) {
  ScriptedHost h;
  h.captures = {"a"};
  h.onCapture = [&] { h.windowOpen = true; };
  auto result = run(h, {group("OSL", "BKK", {"d1", "d2"})});
  EXPECT_EQ(result["OSL-BKK"], (DayTexts{{"d1", "a"}}));
  EXPECT_EQ(h.count("note runde avbrutt: innloggingsvinduet ble aapnet"), 1u);
  EXPECT_EQ(h.count("loggedOut"), 0u);
}

TEST(LegRunRulesTest, AWindowOpenedAtTheThirdEmptyCaptureLogsOutWithoutRenewal) {
  ScriptedHost h;
  int n = 0;
  h.onCapture = [&] {
    if (++n == 3) h.windowOpen = true;
  };
  auto result = run(h, {group("OSL", "BKK", {"d1", "d2", "d3", "d4"})});
  EXPECT_EQ(result["OSL-BKK"].size(), 3u);
  EXPECT_EQ(h.count("renewal"), 0u);
  EXPECT_EQ(h.count("loggedOut false"), 1u);
  EXPECT_EQ(h.count("note"), 0u);
}

TEST(LegRunRulesTest, EmptyCapturesCountAcrossGroupsAndARecoveryRetriesTheDay) {
  ScriptedHost h;
  h.renewalOk = true;
  h.captures = {std::nullopt, std::nullopt, std::nullopt, "retried", std::nullopt, std::nullopt, std::nullopt};
  Progress p;
  auto result = run(h, {group("OSL", "BKK", {"d1"}), group("OSL", "NRT", {"d1"}), group("OSL", "HND", {"d1", "d2"}),
                        group("OSL", "PVG", {"d1", "d2", "d3"})},
                    &p);
  EXPECT_EQ(result["OSL-HND"], (DayTexts{{"d1", "retried"}, {"d2", std::nullopt}}));
  EXPECT_EQ(result["OSL-PVG"].size(), 3u);  // later empty days never end the run
  EXPECT_EQ(h.count("renewal"), 1u);
  EXPECT_EQ(h.count("autologin"), 0u);
  EXPECT_EQ(h.count("refreshed"), 1u);
  EXPECT_EQ(h.count("loggedOut"), 0u);
  EXPECT_EQ(h.calls.back(), "snapshot");
  // One progress line per day and one for the recovery; none for the retry.
  EXPECT_EQ(p.lines, (std::vector<std::string>{"OSL→BKK d1", "OSL→NRT d1", "OSL→HND d1", "logger inn på nytt",
                                               "OSL→HND d2", "OSL→PVG d1", "OSL→PVG d2", "OSL→PVG d3"}));
}

TEST(LegRunRulesTest, AFailedRecoveryLogsOutWithTheAutomaticLoginFlag) {
  struct Case {
    bool renewal, autoLogin, configured;
    std::size_t captures;
    const char* loggedOut;
  };
  for (Case c : {Case{false, false, false, 3, "loggedOut false"}, Case{false, false, true, 3, "loggedOut true"},
                 Case{false, true, true, 4, "loggedOut true"}, Case{true, false, false, 4, "loggedOut false"}}) {
    SCOPED_TRACE(std::string(c.loggedOut) + " " + std::to_string(c.captures));
    ScriptedHost h;
    h.renewalOk = c.renewal;
    h.autoLoginOk = c.autoLogin;
    h.configured = c.configured;
    auto result = run(h, {group("OSL", "BKK", {"d1", "d2", "d3", "d4", "d5"})});
    EXPECT_EQ(result["OSL-BKK"], (DayTexts{{"d1", std::nullopt}, {"d2", std::nullopt}, {"d3", std::nullopt}}));
    EXPECT_EQ(h.count("capture"), c.captures);
    EXPECT_EQ(h.count("autologin"), c.renewal ? 0u : 1u);
    EXPECT_EQ(h.count(c.loggedOut), 1u);
    EXPECT_EQ(h.count("snapshot"), 0u);
  }
}

// The user opens the login window while the recovery renews: the renewal ends (the engine gives
// false), or it just succeeded; either way nothing more is loaded into the window and the run
// ends logged out, as at a third empty capture with the window open.
TEST(LegRunRulesTest, ALoginWindowOpenedDuringTheRecoveryEndsTheRunLoggedOut) {
  for (bool renewed : {false, true}) {
    SCOPED_TRACE(renewed ? "renewal succeeded" : "renewal ended");
    ScriptedHost h;
    h.renewalOk = renewed;
    h.configured = true;
    h.onRenewal = [&] { h.windowOpen = true; };
    auto result = run(h, {group("OSL", "BKK", {"d1", "d2", "d3", "d4"})});
    EXPECT_EQ(result["OSL-BKK"], (DayTexts{{"d1", std::nullopt}, {"d2", std::nullopt}, {"d3", std::nullopt}}));
    EXPECT_EQ(h.count("capture"), 3u);  // no retry of the third day
    EXPECT_EQ(h.count("autologin"), 0u);
    EXPECT_EQ(h.count("refreshed"), 0u);
    EXPECT_EQ(h.count("loggedOut false"), 1u);
    EXPECT_EQ(h.count("note"), 0u);
  }
}

TEST(LegRunRulesTest, NoRecoveryOnceADayBroughtTextOrWithFewerThanThreeDays) {
  ScriptedHost h;
  h.captures = {std::nullopt, std::nullopt, "t", std::nullopt, std::nullopt, std::nullopt};
  auto result = run(h, {group("OSL", "BKK", {"d1", "d2", "d3", "d4", "d5", "d6"})});
  EXPECT_EQ(result["OSL-BKK"].size(), 6u);
  EXPECT_EQ(h.count("renewal"), 0u);
  EXPECT_EQ(h.count("loggedOut"), 0u);
  ScriptedHost two;
  auto r2 = run(two, {group("OSL", "BKK", {"d1", "d2"})});
  EXPECT_EQ(r2["OSL-BKK"].size(), 2u);
  EXPECT_EQ(two.count("renewal") + two.count("loggedOut") + two.count("snapshot"), 0u);
}

// Why the run ended, read last: the login status has the final word, also when a login check that
// shared the web view turned it logged out while the run stopped for another reason.
TEST(LegRunRulesTest, EachRunSaysWhyItEnded) {
  struct Case {
    const char* name;
    std::function<void(ScriptedHost&)> arrange;
    std::function<bool(int& asked)> abort;
    RunEnd end;
  };
  auto never = [](int&) { return false; };
  const std::vector<Case> cases = {
      {"every day captured", [](ScriptedHost& h) { h.captures = {"a", "b", "c"}; }, never, RunEnd::complete},
      {"two empty days", [](ScriptedHost& h) { h.captures = {std::nullopt, "b", std::nullopt}; }, never,
       RunEnd::complete},
      {"abort test before the second day", [](ScriptedHost& h) { h.captures = {"a", "b", "c"}; },
       [](int& asked) { return ++asked == 2; }, RunEnd::stopped},
      {"window opened after the first day",
       [](ScriptedHost& h) {
         h.captures = {"a", "b", "c"};
         h.onCapture = [&h] { h.windowOpen = true; };
       },
       never, RunEnd::loginWindowOpened},
      {"failed recovery", [](ScriptedHost&) {}, never, RunEnd::loggedOut},
      {"window open at the third empty capture",
       [](ScriptedHost& h) {
         h.onCapture = [&h, n = 0]() mutable {
           if (++n == 3) h.windowOpen = true;
         };
       },
       never, RunEnd::loggedOut},
      {"a login check gave up while the run was stopped",
       [](ScriptedHost& h) {
         h.captures = {"a", "b", "c"};
         h.onCapture = [&h] { h.statusLoggedOut = true; };
       },
       [](int& asked) { return ++asked == 2; }, RunEnd::loggedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedHost h;
    int asked = 0;
    c.arrange(h);
    auto out = runOutcome(h, {group("OSL", "BKK", {"d1", "d2", "d3"})}, nullptr, [&] { return c.abort(asked); });
    EXPECT_EQ(out.end, c.end);
  }
}

}  // namespace
}  // namespace tv
