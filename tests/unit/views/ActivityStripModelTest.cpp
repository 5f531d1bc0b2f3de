// The activity strip's status line, lookup count and progress.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "views/activity/model/ActivityStripModel.hpp"

namespace {

namespace AS = tv::ActivityStrip;

// Feeds content() a status text, the lookups done and planned, and a rotation size, then compares
// the status line, the optional count and the bar's fraction it derives.
TEST(ActivityStripModel, TextsAndProgressOfARunningPass) {
  struct Case {
    AS::Progress p;
    AS::Content want;
  };
  // An empty status falls back to "Sjekker…". A planned total of 0 gives no count and a fraction
  // of 0.0, so nothing is divided by zero. The rotation part appears only when its number is above
  // 0, and 61 of 60 is capped at 1.0.
  const Case cases[] = {
      {{"", 0, 0, 0}, {"Sjekker…", std::nullopt, 0.0}},
      {{"Venter til du er ferdig innlogget…", 0, 0, 0}, {"Venter til du er ferdig innlogget…", std::nullopt, 0.0}},
      {{"Sjekker OSL → JFK (3/60)", 5, 60, 0}, {"Sjekker OSL → JFK (3/60)", "5 av 60 oppslag", 5.0 / 60.0}},
      {{"x", 5, 60, 250}, {"x", "5 av 60 oppslag · roterer over 250", 5.0 / 60.0}},
      {{"x", 61, 60, 0}, {"x", "61 av 60 oppslag", 1.0}},  // the text says it, the bar stays full
      {{"x", 0, 0, 250}, {"x", std::nullopt, 0.0}},          // no count before lookups are planned
      {{"x", 1234, 5000, 12000}, {"x", "1234 av 5000 oppslag · roterer over 12000", 1234.0 / 5000.0}},
  };
  for (const auto& c : cases) {
    auto got = AS::content(c.p);
    EXPECT_EQ(got.status, c.want.status);
    EXPECT_EQ(got.count, c.want.count) << c.p.lookupDone << "/" << c.p.lookupTotal;
    EXPECT_DOUBLE_EQ(got.fraction, c.want.fraction) << c.p.lookupDone << "/" << c.p.lookupTotal;
  }
  EXPECT_EQ(AS::kPulseOpacity, 0.35);
}

}  // namespace
