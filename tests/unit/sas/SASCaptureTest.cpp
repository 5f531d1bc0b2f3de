// Tying a captured data request to its leg by the query items of its address.
#include <gtest/gtest.h>

#include "HostEnv.hpp"
#include "engine/SAS.hpp"

namespace tv {
namespace {

using test::TestHosts;

// Checks that a captured request address is tied to a leg by its query alone. Each row gives an
// address, the form to ask about and the answer wanted, and is run against the same leg. Award
// requests are read by origin, destination and outboundDate, offers requests by from, to and
// outDate. The letter case of names and codes does not matter.
struct Case {
  const char* url;
  bool award;  // which test is asked
  bool want;
};

TEST_F(TestHosts, CapturedRequestsMatchTheirLegOnly) {
  // The leg is OSL-BKK on 15 March 2025, as the worker gives it.
  for (const Case& c : {
           // When a name is repeated, in whatever letter case, the last value counts: CPH then BKK
           // matches, while BKK then HKG does not. Escapes are decoded after the query is split,
           // so %4FSL reads as OSL, but BKK%26x is the single value BKK&x and not BKK followed by
           // a new item. Dashes and slashes in the day are ignored, and a fragment ends the query.
           Case{"https://api.example-air.test/award?ORIGIN=osl&Destination=bkk&outboundDate=2025-03-15", true, true},
           Case{"/bff/award/v2?origin=OSL&destination=BKK&outboundDate=20250315&adults=1", true, true},
           Case{"?origin=OSL&destination=BKK&outbounddate=2025/03/15", true, true},
           Case{"/award?origin=OSL&destination=BKK&outboundDate=2025-03-15#frag&destination=XXX", true, true},
           Case{"/award?origin=%4FSL&destination=BK%4B&outboundDate=2025%2D03%2D15", true, true},
           Case{"/award?destination=CPH&origin=OSL&destination=BKK&outboundDate=2025-03-15", true, true},
           Case{"/award?origin=OSL&DESTINATION=CPH&destination=BKK&outboundDate=2025-03-15", true, true},
           Case{"/award?origin=OSL&outboundDate=2025-03-15", true, false},
           Case{"/award?origin=OSL&destination=BKK&outboundDate=2025-03-16", true, false},
           Case{"/award?origin=OSL&destination=BKK&outboundDate=", true, false},
           Case{"/award?origin=OSL&destination=HKG&outboundDate=2025-03-15", true, false},
           Case{"/award?origin=OSL&destination=BKK&outboundDate=2025-03-15&destination=HKG", true, false},
           Case{"/award?origin=OSL&destination=BKK%26x&outboundDate=2025-03-15", true, false},
           Case{"/award?origin=OSL&destination=BKK&outboundDate=2025-03-15%zz", true, false},
           Case{"/award/origin=OSL/destination=BKK/outboundDate=2025-03-15", true, false},
           // The whole address is never searched: a path or fragment naming the leg does not count.
           Case{"/origin=OSL&destination=BKK&outboundDate=20250315?x=1", true, false},
           Case{"/award#?origin=OSL&destination=BKK&outboundDate=20250315", true, false},
           Case{"", true, false},
           Case{"/award?", true, false},
           // Each form has its own query names.
           Case{"/offers?from=OSL&to=BKK&outDate=20250315", true, false},
           Case{"/offers?from=osl&TO=Bkk&OUTDATE=2025-03-15", false, true},
           Case{"https://www.example-air.test/api/offers?to=BKK&from=OSL&outDate=20250315", false, true},
           Case{"/offers?origin=OSL&destination=BKK&outboundDate=20250315", false, false},
           Case{"/offers?from=OSL&to=BKK", false, false},
       }) {
    SCOPED_TRACE(c.url);
    bool got = c.award ? SAS::awardURLMatches(c.url, "OSL", "BKK", "20250315")
                       : SAS::offersURLMatches(c.url, "OSL", "BKK", "20250315");
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(TestHosts, LegCodesAndDayMatchInAnyCaseAndSeparators) {
  const char* url = "/award?origin=osl&destination=bkk&outboundDate=2025-03-15";
  EXPECT_TRUE(SAS::awardURLMatches(url, "OSL", "BKK", "20250315"));
  // The leg's own codes and day are normalised too, not just those in the address.
  EXPECT_TRUE(SAS::awardURLMatches(url, "osl", "Bkk", "2025-03-15"));
  EXPECT_FALSE(SAS::awardURLMatches(url, "BKK", "OSL", "20250315"));
  // Case folding reaches beyond ASCII, and the day is compared as text, so it need not be a real
  // date.
  EXPECT_TRUE(SAS::awardURLMatches("/a?origin=Å&destination=ø&outboundDate=1", "å", "Ø", "1"));
}

}  // namespace
}  // namespace tv
