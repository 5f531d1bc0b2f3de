// The last-check strip: its time, counts, findings and the error lines that a running pass hides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HitFixtures.hpp"
#include "models/TimeFmt.hpp"
#include "views/activity/model/LastCheckStripModel.hpp"

namespace {

namespace LC = tv::LastCheckStrip;
using LC::Stat;

// Sets only the time and the three counts. newAlerts, soldOut and errors keep their defaults, so a
// test that needs findings adds them to its own copy.
tv::PollSummary summary() {
  tv::PollSummary p;
  p.at = tvtest::localTime(2025, 3, 12, 14, 5);
  p.searches = 3;
  p.fetched = 1234;
  p.matches = 7;
  return p;
}

TEST(LastCheckStripModel, AQuietPassShowsTheTimeAndTheThreeCounts) {
  // The heading is compared with a literal clock time, so the time locale is fixed before
  // content() formats it.
  tvtest::ScopedLocale nb(LC_TIME, "nb_NO.UTF-8");
  if (!nb.ok()) GTEST_SKIP() << "nb_NO.UTF-8 is not generated";
  auto c = LC::content(summary(), false);
  EXPECT_EQ(c.heading, "SISTE SJEKK · 14:05");
  // Order counts in this comparison, and 1234 is expected without a thousands separator.
  const std::vector<Stat> want = {{"3", "overvåkere"}, {"1234", "reiser gjennomgått"}, {"7", "traff filtrene"}};
  EXPECT_EQ(c.stats, want);
  EXPECT_FALSE(c.newAlerts);
  EXPECT_FALSE(c.soldOut);
  EXPECT_TRUE(c.errorLines.empty());
}

TEST(LastCheckStripModel, FindingsAndErrorLinesHiddenWhileAPassRuns) {
  tv::PollSummary p = summary();
  p.newAlerts = 3;
  p.soldOut = 1;
  p.errors = {"søk 4: Ingen svar fra SAS", "søk 2: Utlogget"};
  auto idle = LC::content(p, false);
  // No locale is fixed here, so the expected time comes from the same formatter instead of a
  // literal.
  EXPECT_EQ(idle.heading, "SISTE SJEKK · " + tv::TimeFmt::shortTime(p.at));
  EXPECT_EQ(idle.newAlerts, "3 nye varsler");
  EXPECT_EQ(idle.soldOut, "1 utsolgt");
  EXPECT_EQ(idle.errorLines, (std::vector<std::string>{"⚠ søk 4: Ingen svar fra SAS", "⚠ søk 2: Utlogget"}));
  // Only the running flag differs from the idle call, so the flag alone accounts for the missing
  // error lines.
  auto running = LC::content(p, true);
  EXPECT_TRUE(running.errorLines.empty());
  EXPECT_EQ(running.newAlerts, "3 nye varsler");  // the summary row stays
}

TEST(LastCheckStripModel, NoStripWithoutASummary) {
  // An empty optional gives a result that tests false. A filled one gives the same content as the
  // plain overload.
  EXPECT_FALSE(LC::content(std::optional<tv::PollSummary>{}, false));
  EXPECT_EQ(LC::content(std::optional<tv::PollSummary>{summary()}, false), LC::content(summary(), false));
}

}  // namespace
