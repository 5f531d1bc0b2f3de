// Both response parsers over the synthetic fixtures of tests/fixtures/sas: the exact fares of each,
// and none from the parser of the other form.
#include <gtest/gtest.h>

#include "FareExpect.hpp"
#include "HostEnv.hpp"
#include "engine/SASParser.hpp"

namespace tv {
namespace {

using Seats = std::map<std::string, std::int64_t, std::less<>>;

// Runs both parsers over stored responses and compares the outcome with a table of complete fares.
// The small builders in front of the table spell out seats and booking links, so a row shows just
// what differs between fares. One test checks exact results, and that the parser for the other
// form finds nothing in the same file. Another checks rules that hold for a fare whatever its
// values. Both walk the same table, so a new row is covered by both.
Seats seats(std::int64_t economy, std::int64_t premeco, std::int64_t business, std::int64_t first) {
  return {{"economy", economy}, {"premeco", premeco}, {"business", business}, {"first", first}};
}

// Must equal the TARVOLIND_SITE_URL that TestHosts sets, because the parsers build their links
// from that setting and the expected ones start with this text.
const std::string site = "http://www.example-air.test";

// Joins its arguments as they are, without upper-casing or escaping, so a row has to pass them in
// final form, such as %EF%BC%92 for a full-width 2.
std::string award(const std::string& o, const std::string& d, const std::string& day) {
  return site + "/booking/award/flights?origin=" + o + "&destination=" + d + "&outboundDate=" + day + "&adults=1";
}

// Takes the packed search text whole, for example OW_OSL-CPH-20250314_a1c0i0y0, where the day has
// no dashes, unlike in the award link.
std::string points(const std::string& search) {
  return site + "/book/flights/?search=" + search +
         "&view=upsell&bookingFlow=points&sortBy=rec,rec&filterBy=all,all";
}

// One stored response with the leg that was asked for. awardForm picks the parser that should
// understand the file, and an empty want means that the response holds no fares, as for the two
// error files. The lower-case codes in some rows check that the leg is upper-cased when it fills
// in for codes the response lacks.
struct FixtureCase {
  const char* file;
  bool awardForm;
  const char *origin, *dest;
  std::vector<Fare> want;
};

// The designated initialisers have to follow the order in which Fare declares its members, or the
// table does not compile.
std::vector<FixtureCase> cases() {
  // A key is date, origin, destination and flight joined by dashes, and empty parts keep their
  // dashes, as in "-OSL-BKK-". Flight numbers are joined by commas even when one is empty, hence
  // "SK1469,". numberOfStops is not the length of stops: one fare has 2 with just CPH listed,
  // another 0 with ARN. A price may stand without seats, such as first at 250000 points with 0
  // seats. Without a day the award link keeps an empty outboundDate, while the points link becomes
  // empty.
  return {
      {"award-mixed-cabins.json", true, "OSL", "BKK",
       {{.key = "2025-03-14-OSL-BKK-TG955", .origin = "OSL", .destination = "BKK", .route = "OSL-BKK",
         .fromCity = "Oslo", .toCity = "Bangkok", .date = "2025-03-14", .numberOfStops = 0, .stops = {},
         .flight = "TG955", .localDepart = "2025-03-14T07:45:00", .localArrive = "2025-03-14T23:10:00",
         .durationMinutes = 565, .availability = seats(0, 1, 5, 0),
         .saverPoints = {{"economy", 30000}, {"business", 45000}, {"first", 250000}},
         .bookingURL = award("OSL", "BKK", "2025-03-14")}}},
      {"award-connections.json", true, "OSL", "HND",
       {{.key = "2025-03-14-OSL-HND-SK1469,SK983,NH212", .origin = "OSL", .destination = "HND", .route = "OSL-HND",
         .fromCity = "OSL", .toCity = "HND", .date = "2025-03-14", .numberOfStops = 2, .stops = {"CPH"},
         .flight = "SK1469,SK983,NH212", .localDepart = "2025-03-14T07:10:00", .localArrive = "2025-03-15T10:15:00",
         .durationMinutes = 1025, .availability = seats(0, 0, 4, 0), .saverPoints = {},
         .bookingURL = award("OSL", "HND", "2025-03-14")},
        {.key = "2025-03-14-OSL-HND-SK4421,SK5507", .origin = "OSL", .destination = "HND", .route = "OSL-HND",
         .fromCity = "OSL", .toCity = "HND", .date = "2025-03-14", .numberOfStops = 0, .stops = {"ARN"},
         .flight = "SK4421,SK5507", .localDepart = "2025-03-14T12:00:00", .localArrive = "2025-03-15T08:00:00",
         .durationMinutes = 0, .availability = seats(2, 0, 0, 0), .saverPoints = {{"economy", 35000}},
         .bookingURL = award("OSL", "HND", "2025-03-14")},
        {.key = "2025-03-14-OSL-HND-LH863,NH204", .origin = "OSL", .destination = "HND", .route = "OSL-HND",
         .fromCity = "OSL", .toCity = "HND", .date = "2025-03-14", .numberOfStops = 1, .stops = {"FRA"},
         .flight = "LH863,NH204", .localDepart = "2025-03-14T18:30:00", .localArrive = "", .durationMinutes = 150,
         .availability = seats(0, 0, 0, 0), .saverPoints = {}, .bookingURL = award("OSL", "HND", "2025-03-14")}}},
      {"award-missing-members.json", true, "osl", "bkk",
       {{.key = "-OSL-BKK-", .origin = "OSL", .destination = "BKK", .route = "OSL-BKK", .fromCity = "OSL",
         .toCity = "BKK", .date = "", .numberOfStops = 0, .stops = {}, .flight = "", .localDepart = "",
         .localArrive = "", .durationMinutes = 0, .availability = seats(0, 0, 0, 0), .saverPoints = {},
         .bookingURL = award("OSL", "BKK", "")},
        {.key = "2025-03-14-CPH-BKK-SK1469,", .origin = "CPH", .destination = "BKK", .route = "CPH-BKK",
         .fromCity = "", .toCity = "BKK", .date = "2025-03-14", .numberOfStops = 1, .stops = {},
         .flight = "SK1469,", .localDepart = "2025-03-14T07:45", .localArrive = "", .durationMinutes = 0,
         .availability = seats(4, 0, INT64_MAX, 2), .saverPoints = {{"economy", 12000}, {"first", 70000}},
         .bookingURL = award("CPH", "BKK", "2025-03-14")},
        {.key = "２０２５-03-14-OSL-BKK-,", .origin = "OSL", .destination = "BKK", .route = "OSL-BKK",
         .fromCity = "OSL", .toCity = "BKK", .date = "２０２５-03-14", .numberOfStops = -1, .stops = {},
         .flight = ",", .localDepart = "２０２５-03-14T07:45:00", .localArrive = "", .durationMinutes = 0,
         .availability = seats(0, 0, 0, 0), .saverPoints = {},
         .bookingURL = award("OSL", "BKK", "%EF%BC%92%EF%BC%90%EF%BC%92%EF%BC%95-03-14")}}},
      {"award-error.json", true, "OSL", "BKK", {}},
      {"offers-mixed-cabins.json", false, "OSL", "CPH",
       {{.key = "2025-03-14-OSL-CPH-SK1457", .origin = "OSL", .destination = "CPH", .route = "OSL-CPH",
         .fromCity = "Oslo", .toCity = "København", .date = "2025-03-14", .numberOfStops = 0, .stops = {},
         .flight = "SK1457", .localDepart = "2025-03-14T07:00:00", .localArrive = "2025-03-14T08:10:00",
         .durationMinutes = 70, .availability = seats(1, 2, 6, 0),
         .saverPoints = {{"premeco", 35000}, {"business", 25000}},
         .bookingURL = points("OW_OSL-CPH-20250314_a1c0i0y0")},
        // "Business" is visited after "BUSINESS" and decides the seats; the price stays from the first.
        {.key = "2025-03-15-OSL-CPH-SK1461", .origin = "OSL", .destination = "CPH", .route = "OSL-CPH",
         .fromCity = "OSL", .toCity = "CPH", .date = "2025-03-15", .numberOfStops = 0, .stops = {},
         .flight = "SK1461", .localDepart = "2025-03-15T09:00:00", .localArrive = "", .durationMinutes = 0,
         .availability = seats(0, 0, 0, 0), .saverPoints = {{"business", 50000}},
         .bookingURL = points("OW_OSL-CPH-20250315_a1c0i0y0")}}},
      {"offers-connections.json", false, "osl", "bkk",
       {{.key = "2025-03-14-OSL-BKK-SK4603,SK1421,SK973", .origin = "OSL", .destination = "BKK",
         .route = "OSL-BKK", .fromCity = "OSL", .toCity = "BKK", .date = "2025-03-14", .numberOfStops = 0,
         .stops = {"ARN", "CPH"}, .flight = "SK4603,SK1421,SK973", .localDepart = "2025-03-14T06:20:00",
         .localArrive = "2025-03-15T06:40:00", .durationMinutes = 800, .availability = seats(0, 0, 2, 0),
         .saverPoints = {{"business", 70000}}, .bookingURL = points("OW_OSL-BKK-20250314_a1c0i0y0")},
        {.key = "2025-03-14-OSL-BKK-SK1469,SK973", .origin = "OSL", .destination = "BKK", .route = "OSL-BKK",
         .fromCity = "OSL", .toCity = "BKK", .date = "2025-03-14", .numberOfStops = 1, .stops = {"CPH"},
         .flight = "SK1469,SK973", .localDepart = "2025-03-14T10:00:00", .localArrive = "",
         .durationMinutes = 545, .availability = seats(0, 0, 0, 0), .saverPoints = {},
         .bookingURL = points("OW_OSL-BKK-20250314_a1c0i0y0")}}},
      {"offers-missing-members.json", false, "osl", "bkk",
       {{.key = "-OSL-BKK-", .origin = "OSL", .destination = "BKK", .route = "OSL-BKK", .fromCity = "OSL",
         .toCity = "BKK", .date = "", .numberOfStops = 0, .stops = {}, .flight = "", .localDepart = "",
         .localArrive = "", .durationMinutes = 0, .availability = seats(0, 0, 0, 0), .saverPoints = {},
         .bookingURL = ""},
        {.key = "2025-03-OSL-BKK-", .origin = "OSL", .destination = "BKK", .route = "OSL-BKK", .fromCity = "OSL",
         .toCity = "BKK", .date = "2025-03", .numberOfStops = 2, .stops = {}, .flight = "",
         .localDepart = "2025-03", .localArrive = "", .durationMinutes = 0, .availability = seats(0, 0, 2, 0),
         .saverPoints = {}, .bookingURL = points("OW_OSL-BKK-202503_a1c0i0y0")}}},
      {"offers-error.json", false, "OSL", "CPH", {}},
  };
}

// Has no members of its own; the name groups these tests, and TestHosts supplies the website host
// used in the links.
class SASParserFixtures : public test::TestHosts {};

TEST_F(SASParserFixtures, GiveTheirExactFares) {
  for (const FixtureCase& c : cases()) {
    SCOPED_TRACE(c.file);
    // The fixture is parsed anew for each row, so no row can affect another.
    nlohmann::json root = test::fixture(c.file);
    // A file that could not be read or parsed is not an object. Without this check, the rows that
    // expect no fares would pass on a missing file.
    ASSERT_TRUE(root.is_object());
    // Choosing a parser this way relies on both functions keeping the same signature.
    auto parse = c.awardForm ? SAS::parseAwardOffers : SAS::parseOffers;
    auto other = c.awardForm ? SAS::parseOffers : SAS::parseAwardOffers;
    // The order of the fares matters too, since they are compared index by index.
    test::expectFares(parse(root, c.origin, c.dest), c.want);
    // The forms differ in what outboundFlights holds, a list or a keyed object, so a response must
    // not be readable as both. A parser that grew more lenient about this would fail here.
    EXPECT_TRUE(other(root, c.origin, c.dest).empty());
  }
}

TEST_F(SASParserFixtures, GiveFaresThatKeepTheInvariants) {
  for (const FixtureCase& c : cases()) {
    SCOPED_TRACE(c.file);
    nlohmann::json root = test::fixture(c.file);
    auto fares = (c.awardForm ? SAS::parseAwardOffers : SAS::parseOffers)(root, c.origin, c.dest);
    for (const Fare& f : fares) {
      // The four cabins are economy, premeco, business and first. One without seats is present
      // with 0 and not left out, so code that reads the map can rely on finding it.
      EXPECT_EQ(f.availability.size(), 4u);
      for (const auto& [cabin, p] : f.saverPoints) {
        // Ties the cabin names of the two maps together: a price under a name that availability
        // does not know would belong to no cabin. It does not ask for free seats.
        EXPECT_TRUE(f.availability.contains(cabin));
        // A cabin without a price has no entry, so a stored 0 would wrongly read as a free fare.
        EXPECT_GE(p, 1);
      }
      // The key has to be repeatable from the fare's own finished members. A parser that built it
      // from the raw response, before codes were upper-cased or the date cut to ten characters,
      // would fail here.
      EXPECT_EQ(f.key, fareKey(f.date, f.origin, f.destination, f.flight));
    }
  }
}

}  // namespace
}  // namespace tv
