// Response shapes and values the fixtures do not show: roots of the wrong kind, number forms, text
// that is not valid UTF-8 and codes that try to add query items to a booking link.
#include <gtest/gtest.h>

#include "FareExpect.hpp"
#include "HostEnv.hpp"
#include "engine/SASParser.hpp"
#include "platform/Utf8.hpp"

namespace tv {
namespace {

using nlohmann::json;

// Feeds small hand-made responses to both parsers to fix what happens with odd shapes and values.
// The award form holds its flights in a list and the offers form in an object keyed by name, and a
// root of the wrong shape gives no fares. Inside a usable flight, a bad member falls back to an
// empty or default value and the fare is kept. The class adds nothing to TestHosts, whose hosts
// appear in the expected booking links.
class SASParserEdge : public test::TestHosts {};

TEST_F(SASParserEdge, RootsOfTheWrongShapeGiveNoFares) {
  // A single list element that is not an object spoils the whole award response: [{}, 3] gives
  // nothing, although {} alone would be a fare.
  for (const char* text : {
           R"({})", R"({"outboundFlights": null})", R"({"outboundFlights": {"a": {}}})",
           R"({"outboundFlights": "flights"})", R"({"outboundFlights": ["flight"]})",
           R"({"outboundFlights": [{}, 3]})", R"([{"outboundFlights": [{}]}])", R"("text")", R"(42)"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(SAS::parseAwardOffers(json::parse(text), "OSL", "BKK").empty());
  }
  for (const char* text : {R"({})", R"({"outboundFlights": [{}]})", R"({"outboundFlights": "x"})",
                           R"({"outboundFlights": {"a": "x", "b": 1, "c": null}})", R"([{}])"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(SAS::parseOffers(json::parse(text), "OSL", "BKK").empty());
  }
  // The offers form is more lenient: the text under "a" is skipped, and the two empty objects
  // still give one fare each.
  auto some = SAS::parseOffers(json::parse(R"({"outboundFlights": {"a": "x", "b": {}, "c": {}}})"), "OSL", "BKK");
  EXPECT_EQ(some.size(), 2u);
}

TEST_F(SASParserEdge, FlightNumberForms) {
  struct Case {
    const char* segment;
    const char* flight;
  };
  // Carrier code and number are joined as text. A whole number loses its ".0", so 1469.0 reads as
  // 1469, while a number sent as text keeps its leading zero. A part of the wrong kind adds
  // nothing, which leaves just "SK" or just "1".
  for (const Case& c : {
           Case{R"({"marketingCarrier": {"code": "SK"}, "flightNumber": 1469})", "SK1469"},
           Case{R"({"marketingCarrier": {"code": "SK"}, "flightNumber": 1469.0})", "SK1469"},
           Case{R"({"marketingCarrier": {"code": "SK"}, "flightNumber": 14.5})", "SK14.5"},
           Case{R"({"marketingCarrier": {"code": "SK"}, "flightNumber": -7})", "SK-7"},
           Case{R"({"marketingCarrier": {"code": "SK"}, "flightNumber": 18446744073709551615})",
                "SK18446744073709551615"},
           Case{R"({"marketingCarrier": {"code": "SK"}, "flightNumber": "0469"})", "SK0469"},
           Case{R"({"marketingCarrier": {"code": "SK"}, "flightNumber": null})", "SK"},
           Case{R"({"marketingCarrier": {"code": "SK"}, "flightNumber": [1]})", "SK"},
           Case{R"({"marketingCarrier": "SK", "flightNumber": "1"})", "1"},
           Case{R"({"marketingCarrier": {"code": 5}, "flightNumber": "1"})", "1"},
       }) {
    SCOPED_TRACE(c.segment);
    // json::array is needed because nlohmann turns a plain brace list of name and value pairs into
    // an object, and the award parser wants lists.
    json root = {{"outboundFlights", json::array({{{"segments", json::array({json::parse(c.segment)})}}})}};
    auto fares = SAS::parseAwardOffers(root, "OSL", "CPH");
    ASSERT_EQ(fares.size(), 1u);
    EXPECT_EQ(fares[0].flight, c.flight);
  }
}

TEST_F(SASParserEdge, IntegersAreWholeNumbersThatFit) {
  struct Case {
    const char* seats;
    std::int64_t want;  // business seats; the entry's fares give 7 when its own count is missing
  };
  // What counts is the value, not how it is written: 3.0 and 1e2 are whole and accepted. INT64_MAX
  // fits, but one more does not, so it is treated as missing and the 7 from the fares is used
  // instead of a wrapped or clipped count. Booleans and quoted digits are not numbers here.
  for (const Case& c : {Case{"3", 3}, Case{"3.0", 3}, Case{"3.5", 7}, Case{"true", 7}, Case{"\"3\"", 7},
                        Case{"1e2", 100}, Case{"9223372036854775807", INT64_MAX},
                        Case{"9223372036854775808", 7}, Case{"18446744073709551616", 7}, Case{"-1e300", 7},
                        Case{"null", 7}}) {
    SCOPED_TRACE(c.seats);
    // The seat value is pasted into the JSON text, so the parser meets the exact number form of
    // the row.
    std::string text = std::string(R"({"outboundFlights": [{"cabins": [{"cabin": "BUSINESS", "availableSeats": )") +
                       c.seats + R"(, "fares": [{"avlSeats": 7}]}]}]})";
    auto fares = SAS::parseAwardOffers(json::parse(text), "OSL", "CPH");
    ASSERT_EQ(fares.size(), 1u);
    EXPECT_EQ(fares[0].availability.at("business"), c.want);
  }
}

TEST_F(SASParserEdge, TextIsMadeValidUtf8AndCutByCharacters) {
  // The \xC3\xA5 pair is the single character å, placed tenth so that it straddles a cut made at
  // ten bytes.
  json flight = {{"startTimeInLocal", "2025-03-1\xC3\xA5T07:45"},
                 {"originCity", {{"name", "Oslo \xFF\xFE"}}},
                 {"origin", {{"code", "os\xC3"}}},
                 {"segments", json::array({{{"flightNumber", "12\x80"}}})}};
  json root = {{"outboundFlights", {{"a", flight}}}};
  auto fares = SAS::parseOffers(root, "OSL", "CPH");
  ASSERT_EQ(fares.size(), 1u);
  const Fare& f = fares[0];
  // Ten characters but eleven bytes; counting bytes would split the å.
  EXPECT_EQ(f.date, "2025-03-1\xC3\xA5");
  EXPECT_EQ(f.fromCity, "Oslo \xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(f.origin, "OS\xEF\xBF\xBD");
  EXPECT_EQ(f.flight, "12\xEF\xBF\xBD");
  for (const std::string* s : {&f.key, &f.date, &f.fromCity, &f.origin, &f.flight, &f.localDepart, &f.bookingURL})
    EXPECT_TRUE(utf8::isValid(*s)) << *s;
}

TEST_F(SASParserEdge, CodesNeverAddQueryItemsToBookingLinks) {
  json flight = {{"startDateTimeInLocal", "2025-03-14T07:45:00&adults=9"},
                 {"origin", {{"code", "osl&destination=xxx"}}},
                 {"destination", {{"code", "BKK#x;y+z"}}}};
  // The award day is the first ten characters of startDateTimeInLocal, so "&adults=9" is cut off
  // before the link is built.
  auto award = SAS::parseAwardOffers(json{{"outboundFlights", json::array({flight})}}, "OSL", "BKK");
  ASSERT_EQ(award.size(), 1u);
  EXPECT_EQ(award[0].bookingURL,
            "http://www.example-air.test/booking/award/flights?origin=OSL%26DESTINATION%3DXXX"
            "&destination=BKK%23X%3BY%2BZ&outboundDate=2025-03-14&adults=1");
  // The points link takes its day from this member although startDateTimeInLocal is still present.
  // The cut leaves "25&view=x#", which has to be escaped because it is still not a date.
  flight["startTimeInLocal"] = "25&view=x#1";  // the day is its first ten characters
  auto offers = SAS::parseOffers(json{{"outboundFlights", {{"f", flight}}}}, "OSL", "BKK");
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].bookingURL,
            "http://www.example-air.test/book/flights/?search=OW_OSL%26DESTINATION%3DXXX-BKK%23X%3BY%2BZ-"
            "25%26view%3Dx%23_a1c0i0y0&view=upsell&bookingFlow=points&sortBy=rec,rec&filterBy=all,all");
}

TEST_F(SASParserEdge, DeeplyNestedValuesAreHarmless) {
  // Built as text and parsed, never copied: a copy of such a value would recurse once per level.
  std::string deep = std::string(20000, '[') + std::string(20000, ']');
  // The nested lists stand where a number, an object and a count are expected, so each is a value
  // of the wrong kind.
  std::string award = R"({"outboundFlights": [{"segments": [{"flightNumber": )" + deep + R"(}], "cabins": )" + deep +
                      R"(, "stops": )" + deep + "}]}";
  auto fares = SAS::parseAwardOffers(json::parse(award), "OSL", "BKK");
  ASSERT_EQ(fares.size(), 1u);
  // The unusable values count as missing, and the flight still gives its fare.
  EXPECT_EQ(fares[0].flight, "");
  EXPECT_EQ(fares[0].numberOfStops, 0);
  std::string offers = R"({"outboundFlights": {"a": {"cabins": {"BUSINESS": {"g": {"products": )" + deep + "}}}}}}";
  EXPECT_EQ(SAS::parseOffers(json::parse(offers), "OSL", "BKK").size(), 1u);
}

}  // namespace
}  // namespace tv
