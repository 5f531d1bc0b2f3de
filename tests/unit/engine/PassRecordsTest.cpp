// The hit and sold-out records a pass writes, field by field.
#include <gtest/gtest.h>

#include "engine/PassRecords.hpp"

using tv::Fare;
using tv::Match;
namespace pr = tv::passrec;

namespace {

// One sample fare with two stops feeds the functions that turn fares into stored text and Match
// records. The tests build the expected Match by hand and compare whole records, so a field that
// isn't set in the expectation must keep its default in the result. The fare has seats in business
// and first but a price for business alone, which lets one fare show both a found and a missing
// price.
Fare twoStopFare() {
  Fare f;
  f.key = "2025-03-14-OSL-BKK-SK1469,TG951";
  f.origin = "OSL";
  f.destination = "BKK";
  f.route = "OSL-BKK";
  f.fromCity = "Oslo";
  f.toCity = "Bangkok";
  f.date = "2025-03-14";
  f.numberOfStops = 2;
  f.stops = {"CPH", "FRA"};
  f.flight = "SK1469,TG951";
  f.localDepart = "2025-03-14T07:45:00";
  f.localArrive = "2025-03-15T06:10:00";
  f.durationMinutes = 985;
  f.availability = {{"economy", 0}, {"premeco", 0}, {"business", 3}, {"first", 1}};
  f.saverPoints = {{"business", 60000}};
  f.bookingURL = "https://www.example.test/book";
  return f;
}

}  // namespace

TEST(PassRecords, StopsTextAndLabel) {
  Fare f = twoStopFare();
  EXPECT_EQ(pr::stopsText(f), "2 stopp (CPH,FRA)");
  EXPECT_EQ(pr::seenLabel(f), "OSL-BKK 2025-03-14 · SK1469,TG951");
  f.numberOfStops = 0;
  EXPECT_EQ(pr::stopsText(f), "direkte");
  // The number comes from numberOfStops, not from the length of the list, so one stop without a
  // code still prints its empty brackets.
  f.numberOfStops = 1;
  f.stops = {};
  EXPECT_EQ(pr::stopsText(f), "1 stopp ()");
}

TEST(PassRecords, NewHitCarriesTheFareAndTheCabin) {
  Match m = pr::newHit(twoStopFare(), 7, "business", 3, 1700000000.5);
  Match want;
  want.searchId = 7;
  want.key = "2025-03-14-OSL-BKK-SK1469,TG951";
  want.route = "OSL-BKK";
  want.fromCity = "Oslo";
  want.toCity = "Bangkok";
  // The ISO time is rewritten as day.month and hour:minute, and the year and seconds are dropped.
  want.depart = "14.03 07:45";
  want.arrive = "15.03 06:10";
  want.stopsText = "2 stopp (CPH,FRA)";
  want.flight = "SK1469,TG951";
  want.durationMinutes = 985;
  want.cabin = "business";
  want.seats = 3;
  want.points = 60000;
  want.travelDate = "2025-03-14";
  want.bookingURL = "https://www.example.test/book";
  want.foundAt = 1700000000.5;
  EXPECT_EQ(m, want);
  // Points are looked up by cabin. The fare has a first-class seat but no first-class price, so
  // the result is 0.
  EXPECT_EQ(pr::newHit(twoStopFare(), 7, "first", 1, 0).points, 0) << "no price for the cabin";
}

TEST(PassRecords, SoldOutRecordIsTheKeyTheLabelAndTheSortedCabins) {
  Match m = pr::soldOutRecord(7, "2025-03-14-OSL-BKK-SK1469", "OSL-BKK 2025-03-14 · SK1469", {"first", "business"}, 5);
  Match want;
  want.searchId = 7;
  want.key = "2025-03-14-OSL-BKK-SK1469:soldout";
  want.route = "OSL-BKK 2025-03-14 · SK1469";
  // The cabins were passed as first, business and come out in sorted order, so the text doesn't
  // depend on the order of the input.
  want.cabin = "business,first";
  want.travelDate = "2025-03-14";
  want.soldOut = true;
  want.foundAt = 5;
  EXPECT_EQ(m, want);
  // The travel date is the first ten characters of the key. This key has just nine, so all of it
  // is taken.
  EXPECT_EQ(pr::soldOutRecord(7, "-OSL-BKK-", "", {"first"}, 5).travelDate, "-OSL-BKK-");
  // The tenth character, ø, takes two bytes. Cutting at ten bytes would leave a lone \xC3 and an
  // invalid text.
  EXPECT_EQ(pr::soldOutRecord(7, "2025-03-1\xC3\xB8-x", "", {"first"}, 5).travelDate, "2025-03-1\xC3\xB8")
      << "cut by characters, never inside one";
}
