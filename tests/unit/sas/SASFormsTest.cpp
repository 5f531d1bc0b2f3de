// The rows of form rules: each form's page, its own data requests only, its own response form only;
// and the form a watcher is looked up in.
#include "engine/SASForms.hpp"

#include <gtest/gtest.h>

#include "FareExpect.hpp"
#include "HostEnv.hpp"

namespace tv {
namespace {

class SASForms : public test::TestHosts {};

struct FormCase {
  ResponseForm form;
  const char* page;          // the page of OSL–BKK on 2025-03-15
  const char* ownRequest;    // a data request of the form for that leg
  const char* otherRequest;  // the other form's request for the same leg
  const char* ownFixture;
  const char* otherFixture;
};

TEST_F(SASForms, EachRowHoldsItsOwnFormsRules) {
  const FormCase cases[] = {
      {ResponseForm::award,
       "http://www.example-air.test/booking/award/flights?origin=OSL&destination=BKK&outboundDate=2025-03-15&adults=1",
       "/award-api/flights?origin=OSL&destination=BKK&outboundDate=2025-03-15",
       "/api/offers/flights?from=OSL&to=BKK&outDate=2025-03-15", "award-mixed-cabins.json",
       "offers-mixed-cabins.json"},
      {ResponseForm::offers,
       "http://www.example-air.test/book/flights/?search=OW_OSL-BKK-20250315_a1c0i0y0"
       "&view=upsell&bookingFlow=points&sortBy=rec,rec&filterBy=all,all",
       "/api/offers/flights?from=OSL&to=BKK&outDate=2025-03-15",
       "/award-api/flights?origin=OSL&destination=BKK&outboundDate=2025-03-15", "offers-mixed-cabins.json",
       "award-mixed-cabins.json"},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.ownFixture);
    const SAS::FormRules& rules = SAS::formRules(c.form);
    EXPECT_EQ(rules.pageURL("osl", "bkk", "20250315"), c.page);
    EXPECT_EQ(rules.pageURL("OSL", "BKK", "2025-03-15"), "") << "a day that is not eight digits forms no page";
    EXPECT_TRUE(rules.urlMatches(c.ownRequest, "OSL", "BKK", "20250315"));
    EXPECT_FALSE(rules.urlMatches(c.otherRequest, "OSL", "BKK", "20250315"));
    EXPECT_FALSE(rules.parse(test::fixture(c.ownFixture), "OSL", "BKK").empty());
    EXPECT_TRUE(rules.parse(test::fixture(c.otherFixture), "OSL", "BKK").empty());
  }
}

TEST(ResponseFormFor, PartnerAirlinesTakeTheAwardSearch) {
  Search w;
  EXPECT_EQ(responseFormFor(w), ResponseForm::offers);
  w.includePartners = true;
  EXPECT_EQ(responseFormFor(w), ResponseForm::award);
}

}  // namespace
}  // namespace tv
