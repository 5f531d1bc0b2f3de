// The automatic login's counting: forced submission after the captcha waits, the window for the
// user after the same form came back, giving up after the third fill.
#include <gtest/gtest.h>

#include "engine/AutoLoginSteps.hpp"

namespace tv {
namespace {

using V = AutoLoginVerdict;

std::vector<V> run(AutoLoginRound& r, const std::vector<std::optional<std::string>>& steps) {
  std::vector<V> out;
  for (const auto& s : steps) out.push_back(countStep(r, s));
  return out;
}

TEST(AutoLoginStepsTest, UserThenPasswordThenDoneSucceeds) {
  AutoLoginRound r;
  auto v = run(r, {"waiting", std::nullopt, "filled-user", "waiting", "filled-pass", "waiting", "done"});
  EXPECT_EQ(v.back(), V::succeeded);
  EXPECT_FALSE(r.shown);
  EXPECT_EQ(r.userFills, 1);
  EXPECT_EQ(r.passFills, 1);
}

TEST(AutoLoginStepsTest, EightCaptchaWaitsForceTheNextStepUntilAFill) {
  AutoLoginRound r;
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(countStep(r, "captcha-pending"), V::keepGoing);
    EXPECT_EQ(r.forced, i == 8) << i;
  }
  countStep(r, "waiting");
  EXPECT_TRUE(r.forced);  // only a fill clears it
  countStep(r, "filled-user");
  EXPECT_FALSE(r.forced);
  // The same form again: one more wait forces at once, and the second fill hands the window over.
  countStep(r, "captcha-pending");
  EXPECT_TRUE(r.forced);
  EXPECT_EQ(countStep(r, "filled-user"), V::showWindow);
  EXPECT_TRUE(r.shown);
  EXPECT_FALSE(r.forced);
  EXPECT_EQ(r.userFills + r.passFills + r.captchaWaits, 0);
  // With the window on screen nothing is forced any more.
  for (int i = 0; i < 20; ++i) countStep(r, "captcha-pending");
  EXPECT_FALSE(r.forced);
}

TEST(AutoLoginStepsTest, TheThirdFillAfterTheWindowEndsTheAttempt) {
  AutoLoginRound r;
  EXPECT_EQ(run(r, {"filled-user", "filled-user"}).back(), V::showWindow);
  EXPECT_EQ(run(r, {"filled-user", "filled-user"}).back(), V::keepGoing);
  EXPECT_EQ(countStep(r, "filled-user"), V::sameFormRepeated);
  AutoLoginRound p;
  EXPECT_EQ(run(p, {"filled-user", "filled-pass", "filled-pass"}).back(), V::showWindow);
}

TEST(AutoLoginStepsTest, ErrorEndsAtOnceAndUnknownResultsChangeNothing) {
  AutoLoginRound r;
  EXPECT_EQ(countStep(r, "error"), V::visibleError);
  AutoLoginRound q;
  run(q, {"something", "", std::nullopt, "DONE"});
  EXPECT_EQ(q.userFills + q.passFills + q.captchaWaits, 0);
  EXPECT_FALSE(q.forced);
}

}  // namespace
}  // namespace tv
