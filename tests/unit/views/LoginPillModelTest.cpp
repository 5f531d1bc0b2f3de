// The login pill's four states.
#include <gtest/gtest.h>

#include "LocalTime.hpp"
#include "LocaleGuard.hpp"
#include "models/TimeFmt.hpp"
#include "views/dashboard/model/LoginPillModel.hpp"

namespace {

namespace P = tv::LoginPill;
using tv::SASLoginStatus;
namespace TL = tv::TL;

TEST(LoginPillModel, EveryState) {
  // One instant serves both the status and the expected text. The text is built with shortTime(),
  // so this test holds in whatever locale the process runs.
  const tv::Date at = tv::test::localTime(2025, 3, 11, 14, 5);
  struct Case {
    SASLoginStatus status;
    P::Content want;
  };
  const Case cases[] = {
      {SASLoginStatus::loggedIn(at),
       {P::Mark::dot, TL::success, "Innlogget hos SAS · " + tv::TimeFmt::shortTime(at), TL::secondary}},
      {SASLoginStatus::unknown, {P::Mark::dot, TL::tertiary, "Innlogging hos SAS ikke bekreftet ennå", TL::tertiary}},
      {SASLoginStatus::checking, {P::Mark::spinner, TL::secondary, "Sjekker innlogging hos SAS…", TL::secondary}},
      {SASLoginStatus::loggedOut, {P::Mark::dot, TL::danger, "Ikke innlogget hos SAS", TL::danger}},
  };
  for (const auto& c : cases) {
    // The whole Content is compared: mark, tint, text and text tint. The expected text names the
    // failing row.
    auto got = P::content(c.status);
    EXPECT_EQ(got, c.want) << c.want.text;
  }
}

TEST(LoginPillModel, ConfirmationTimeIsShortInANorwegianLocale) {
  // The guard must exist before content() runs, because the time is formatted during that call.
  // Its destructor restores the old locale, also when the test skips.
  LocaleGuard nb("nb_NO.UTF-8");
  if (!nb.active()) GTEST_SKIP() << "nb_NO.UTF-8 is not generated on this machine";
  EXPECT_EQ(P::content(SASLoginStatus::loggedIn(tv::test::localTime(2025, 3, 11, 14, 5))).text,
            "Innlogget hos SAS · 14:05");
}

}  // namespace
