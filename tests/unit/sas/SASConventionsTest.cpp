// The website conventions: addresses, day windows, cookies, time texts, travel times and cabin choice.
#include "engine/SAS.hpp"

#include <gtest/gtest.h>

#include "HostEnv.hpp"

namespace tv {
namespace {

using test::TestHosts;

// Fixes the rules that the rest of the SAS code builds on: which cabins and hubs exist, how page
// addresses are formed, and how days, times and seats are read. Most tests walk a table of inputs
// and wanted results, with a trace naming the failing row. Unusable input gives an empty text,
// list or optional, or a zero duration, so callers test for those values. Tests that need website
// addresses or domains run on TestHosts.
TEST(SASConstants, CabinMapsDifferOnlyInThePremiumName) {
  std::map<std::string, std::string, std::less<>> offers{
      {"ECONOMY", "economy"}, {"PREMIUM", "premeco"}, {"BUSINESS", "business"}, {"FIRST", "first"}};
  // The award form says PREMIUM_ECONOMY where offers say PREMIUM; both map to premeco, so later
  // code sees one set of cabin names.
  std::map<std::string, std::string, std::less<>> award{
      {"ECONOMY", "economy"}, {"PREMIUM_ECONOMY", "premeco"}, {"BUSINESS", "business"}, {"FIRST", "first"}};
  EXPECT_EQ(SAS::cabinMap(), offers);
  EXPECT_EQ(SAS::awardCabinMap(), award);
  // Equal addresses show that the map is one lasting object, not a copy built per call.
  EXPECT_EQ(&SAS::cabinMap(), &SAS::cabinMap());
}

TEST(SASConstants, HubRuleData) {
  EXPECT_EQ(SAS::hubs.size(), 1u);
  EXPECT_EQ(SAS::hubs.front(), "CPH");
  EXPECT_EQ(SAS::hubAwardDests.size(), 12u);
  for (const char* code : {"HND", "NRT", "BKK", "SIN", "HKG", "PVG", "PEK", "PKX", "ICN", "DEL", "KUL", "SGN"})
    EXPECT_TRUE(SAS::isHubAwardDest(code)) << code;
  EXPECT_FALSE(SAS::isHubAwardDest("ARN"));
  // The lookup is case-sensitive, so a code has to be upper-cased before it is asked about.
  EXPECT_FALSE(SAS::isHubAwardDest("bkk"));
  EXPECT_TRUE(SAS::isHub("CPH"));
  EXPECT_FALSE(SAS::isHub("OSL"));
}

TEST_F(TestHosts, PageAddressesAreOnTheWebsiteHost) {
  EXPECT_EQ(SAS::loginURL(), "http://www.example-air.test/auth/login?ui_locales=nb&returnTo=%2F");
  // Codes are upper-cased and 20250315 becomes 2025-03-15 here, while the points page below keeps
  // the plain eight digits.
  EXPECT_EQ(SAS::awardSearchPageURL("osl", "bkk", "20250315"),
            "http://www.example-air.test/booking/award/flights?origin=OSL&destination=BKK&outboundDate=2025-03-15"
            "&adults=1");
  EXPECT_EQ(SAS::pointsBookingPageURL("OSL", "CPH", "20250315"),
            "http://www.example-air.test/book/flights/?search=OW_OSL-CPH-20250315_a1c0i0y0&view=upsell"
            "&bookingFlow=points&sortBy=rec,rec&filterBy=all,all");
  // A day or code that cannot form the address gives none, and the capture ends at once.
  EXPECT_EQ(SAS::awardSearchPageURL("OSL", "BKK", "2025-03-15"), "");
  EXPECT_EQ(SAS::awardSearchPageURL("", "BKK", "20250315"), "");
  EXPECT_EQ(SAS::pointsBookingPageURL("OSL", "CPH", "2025031"), "");
}

TEST_F(TestHosts, BookingURL) {
  struct Case {
    const char *origin, *dest, *day, *want;
  };
  const std::string base = "http://www.example-air.test/book/flights/?search=";
  const std::string tail = "&view=upsell&bookingFlow=points&sortBy=rec,rec&filterBy=all,all";
  for (const Case& c : {
           // Codes are upper-cased and dashes dropped from the day before the parts are
           // percent-encoded: & becomes %26, and the two UTF-8 bytes of Å become %C3%85. Spaces in
           // the day are not dropped, so they show up as %20.
           Case{"osl", "bkk", "2025-03-14", "OW_OSL-BKK-20250314_a1c0i0y0"},
           Case{"OSL", "BKK", "20250314", "OW_OSL-BKK-20250314_a1c0i0y0"},
           // Codes from a response can never add query items to a link opened in the browser.
           Case{"OSL&view=x", "B=K#K", "2025-03-14", "OW_OSL%26VIEW%3DX-B%3DK%23K-20250314_a1c0i0y0"},
           Case{"O+S;L", "ÅES", "2025 03 14", "OW_O%2BS%3BL-%C3%85ES-2025%2003%2014_a1c0i0y0"},
       }) {
    SCOPED_TRACE(c.origin);
    EXPECT_EQ(SAS::bookingURL(c.origin, c.dest, c.day), base + c.want + tail);
  }
  EXPECT_EQ(SAS::bookingURL("OSL", "BKK", ""), "");
  EXPECT_EQ(SAS::bookingURL("", "BKK", "2025-03-14"), "");
  EXPECT_EQ(SAS::bookingURL("OSL", "", "2025-03-14"), "");
}

TEST(SASExpandDates, Windows) {
  struct Case {
    const char *from, *to;
    std::int64_t cap;
    std::vector<std::string> want;
  };
  // A start that is no real day, such as 30 February, gives nothing. An end that is missing,
  // unreadable or before the start leaves the start alone. Otherwise both ends count, up to the
  // cap: 1 to 3 March is three days, two under a cap of 2, and none when the cap is zero or
  // negative.
  for (const Case& c : {
           Case{"", "2025-03-05", 330, {}},
           Case{"not a day", "2025-03-05", 330, {}},
           Case{"2025-02-30", "", 330, {}},
           Case{"2025-03-01", "", 330, {"20250301"}},
           Case{"2025-03-01", "junk", 330, {"20250301"}},
           Case{"2025-03-05", "2025-03-01", 330, {"20250305"}},
           Case{"2025-03-01", "2025-03-03", 330, {"20250301", "20250302", "20250303"}},
           Case{"2024-02-27", "2024-03-01", 330, {"20240227", "20240228", "20240229", "20240301"}},
           Case{"2025-02-27", "2025-03-01", 330, {"20250227", "20250228", "20250301"}},
           Case{"2025-12-31", "2026-01-01", 330, {"20251231", "20260101"}},
           Case{"2025-3-1", "2025-3-2", 330, {"20250301", "20250302"}},
           Case{"2025-03-01", "2025-03-03", 2, {"20250301", "20250302"}},
           Case{"2025-03-01", "2025-03-03", 0, {}},
           Case{"2025-03-01", "2025-03-03", -4, {}},
           // Days across the spring clock change stay whole days.
           Case{"2025-03-29", "2025-03-31", 330, {"20250329", "20250330", "20250331"}},
       }) {
    SCOPED_TRACE(std::string(c.from) + " .. " + c.to);
    EXPECT_EQ(SAS::expandDates(c.from, c.to, c.cap), c.want);
  }
}

TEST(SASExpandDates, LongWindowIsCappedToItsFirstDays) {
  // The 365 days of 2025 and 35 more up to 4 February, both ends included, make the 400.
  auto days = SAS::expandDates("2025-01-01", "2026-02-04", 330);  // 400 days
  ASSERT_EQ(days.size(), 330u);
  EXPECT_EQ(days.front(), "20250101");
  // January to October hold 304 days, so day 330 is 26 November.
  EXPECT_EQ(days.back(), "20251126");
  EXPECT_EQ(SAS::expandDates("2025-01-01", "2026-02-04", 1000).size(), 400u);
  EXPECT_EQ(SAS::expandDates("9999-12-30", "9999-12-31", 10), (std::vector<std::string>{"99991230", "99991231"}));
}

TEST_F(TestHosts, PrunableCookies) {
  struct Case {
    const char *name, *domain;
    bool prunable;
  };
  // A cookie stays when its domain is the site or sign-in domain or lies under it, unless its name
  // marks it as prunable, as _ga_XYZ does. Domains ignore letter case and outer dots, but names do
  // not ignore case. The match needs a dot boundary, so notexample-air.test is foreign, and so is
  // an empty domain.
  for (const Case& c : {
           Case{"_ga_XYZ", ".example-air.test", true},
           Case{"_GA_XYZ", ".example-air.test", false},
           Case{"session", "example-air.test", false},
           Case{"session", "www.example-air.test", false},
           Case{"session", "WWW.EXAMPLE-AIR.TEST.", false},
           Case{"auth0", "login.example-id.test", false},
           Case{"auth0", ".example-id.test", false},
           Case{"MUIDX", "login.example-id.test", true},
           Case{"__txn_1", "example-id.test", true},
           Case{"FPLC", "www.example-air.test", true},
           Case{"session", "tracker.test", true},
           Case{"session", "notexample-air.test", true},
           Case{"session", "", true},
           Case{"session", "...", true},
       }) {
    SCOPED_TRACE(std::string(c.name) + " @ " + c.domain);
    EXPECT_EQ(SAS::isPrunableCookie(c.name, c.domain), c.prunable);
  }
}

TEST(SASIso, ReadsOnlyTheFormWithFractionAndZone) {
  struct Case {
    const char* text;
    std::optional<double> want;
  };
  // The fraction and the zone are both required. The offset is taken away to reach UTC: 08:45 at
  // +01:00 and 02:15 at -05:30 are both 07:45Z, which is 1741938300 seconds after 1970, and the
  // second row adds its half second.
  for (const Case& c : {
           Case{"2025-03-14T07:45:00.000Z", 1741938300.0},
           Case{"2025-03-14T08:45:00.000+01:00", 1741938300.0},
           Case{"2025-03-14T02:15:00.5-05:30", 1741938300.5},
           Case{"1970-01-01T00:00:00.123456789Z", 0.123456789},
           Case{"2024-02-29T00:00:00.0Z", 1709164800.0},
           Case{"2025-03-14T07:45:00Z", std::nullopt},
           Case{"2025-03-14T07:45:00.000", std::nullopt},
           Case{"2025-03-14T07:45:00.Z", std::nullopt},
           Case{"2025-03-14 07:45:00.000Z", std::nullopt},
           Case{"2025-02-29T07:45:00.000Z", std::nullopt},
           Case{"2025-03-14T24:00:00.000Z", std::nullopt},
           Case{"2025-03-14T07:45:00.000+0100", std::nullopt},
           Case{"2025-03-14T07:45:00.000Zjunk", std::nullopt},
           Case{"2025-03-14", std::nullopt},
           Case{"", std::nullopt},
       }) {
    SCOPED_TRACE(c.text);
    auto got = SAS::iso.parse(c.text);
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *c.want);
    }
  }
}

TEST(SASDuration, TimesFirstThenTheConnectionText) {
  using O = std::optional<std::string_view>;
  struct Case {
    O start, end, connection;
    std::int64_t want;
  };
  const O t0 = "2025-03-14T07:45:00.000Z";
  // The two times decide when they lie at least a minute and less than 48 hours apart, rounded
  // down to whole minutes: 07:45:00.900 to 09:15:00.100 is 89. Otherwise, or when a time cannot be
  // read, the connection text decides. Exactly 48 hours is already too long, so that row falls
  // back to 11:35, which is 11 * 60 + 35 = 695.
  for (const Case& c : {
           Case{t0, O("2025-03-14T09:15:00.000Z"), O("11:35"), 90},
           Case{t0, O("2025-03-14T10:15:00.000+01:00"), std::nullopt, 90},
           Case{O("2025-03-14T07:45:00.900Z"), O("2025-03-14T09:15:00.100Z"), std::nullopt, 89},
           Case{t0, O("2025-03-16T07:45:00.000Z"), O("11:35"), 695},   // 48 hours
           Case{t0, O("2025-03-16T07:44:59.999Z"), O("1:00"), 2879},
           Case{t0, O("2025-03-14T07:00:00.000Z"), O("2:05"), 125},    // end before start
           Case{t0, O("2025-03-14T07:45:59.000Z"), O("0:05"), 5},      // less than a minute
           Case{O("2025-03-14T07:45:00Z"), O("2025-03-14T09:15:00Z"), O("1:30"), 90},
           Case{t0, std::nullopt, O("11:35"), 695},
           Case{std::nullopt, std::nullopt, O("0:00"), 0},
           Case{std::nullopt, std::nullopt, O("45"), 0},
           Case{std::nullopt, std::nullopt, O("::2::15:"), 135},
           Case{std::nullopt, std::nullopt, O("x:1:30:99"), 90},
           Case{std::nullopt, std::nullopt, O("+1:-30"), 30},
           Case{std::nullopt, std::nullopt, O("1 :30"), 0},
           Case{std::nullopt, std::nullopt, O("48:00"), 0},
           Case{std::nullopt, std::nullopt, O("47:59"), 2879},
           Case{std::nullopt, std::nullopt, O("-1:30"), 0},
           Case{std::nullopt, std::nullopt, O("153722867280912930:0"), 0},
           Case{std::nullopt, std::nullopt, O("99999999999999999999:5"), 0},
           Case{std::nullopt, std::nullopt, std::nullopt, 0},
       }) {
    SCOPED_TRACE(std::string(c.connection.value_or("-")));
    // In the connection text, pieces between colons that are not whole numbers are skipped, and
    // the first two left are hours and minutes: "x:1:30:99" gives 90 and "+1:-30" gives 60 - 30 =
    // 30. "1 :30" leaves one number because of the space, so it gives 0. A negative total, or one
    // of 48 hours or more, also gives 0.
    EXPECT_EQ(SAS::durationMinutes(c.start, c.end, c.connection), c.want);
  }
}

TEST(SASMatchingCabins, SeatsStopsAndThreshold) {
  Fare fare;
  fare.numberOfStops = 1;
  fare.availability = {{"economy", 0}, {"premeco", 1}, {"business", 3}, {"first", 9}};
  using M = std::map<std::string, std::int64_t>;
  // The last two arguments are the fewest seats wanted and the most stops accepted.
  EXPECT_EQ(SAS::matchingCabins(fare, {"business", "first"}, 2, 1), (M{{"business", 3}, {"first", 9}}));
  // Economy has 0 seats and is left out even though the minimum is 0.
  EXPECT_EQ(SAS::matchingCabins(fare, {"economy", "premeco"}, 0, 2), (M{{"premeco", 1}}));
  EXPECT_EQ(SAS::matchingCabins(fare, {"business"}, 4, 1), M{});
  EXPECT_EQ(SAS::matchingCabins(fare, {"Business", "lounge"}, 1, 1), M{});
  EXPECT_EQ(SAS::matchingCabins(fare, {"first"}, 1, 0), M{});
  fare.numberOfStops = 2;
  // Too many stops rule out the whole fare, whatever seats its cabins have.
  EXPECT_EQ(SAS::matchingCabins(fare, {"economy", "premeco", "business", "first"}, 1, 1), M{});
}

}  // namespace
}  // namespace tv
