// The worker's status text and lookup count for each kind of leg-run progress event.
#include "engine/LookupStatus.hpp"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(LookupStatus, EachEventHasItsTextAndOnlyADayCounts) {
  struct Case {
    LegEvent event;
    const char* text;
    bool counts;
  };
  const Case cases[] = {
      {LegEvent::waitingForLogin(), "Venter til du er ferdig innlogget…", false},
      {LegEvent::renewingLogin(), "Sjekker Sommer i Bangkok — logger inn på nytt", false},
      {LegEvent::lookingUp("OSL", "BKK", "20250315"), "Sjekker Sommer i Bangkok — OSL→BKK", true},
      {LegEvent::lookingUp("OSL", "BKK", ""), "Sjekker Sommer i Bangkok — OSL→BKK", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(legs::statusText(c.event, "Sommer i Bangkok"), c.text);
    EXPECT_EQ(legs::countsLookup(c.event), c.counts);
  }
}

}  // namespace
}  // namespace tv
