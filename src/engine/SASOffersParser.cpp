// The offers response form of the points booking page: an object of flights, each with cabins of
// product groups; only award products (named with "BONUS") give seats and points.
#include "engine/SASParseRules.hpp"
#include "engine/SASParser.hpp"
#include "engine/SASText.hpp"

namespace tv::SAS {

namespace {

using rules::Json;

// Seats and points are gathered independently and may come from different products: 2 seats at
// 30000 and 5 seats at 40000 give 5 seats and 30000 points. `points` stays empty until a positive
// price turns up.
struct CabinBest {
  std::int64_t seats = 0;
  std::optional<std::int64_t> points;
};

// The most seats of any of the product's fares; an element without an integer counts as 0.
std::int64_t productSeats(const Json& product) {
  std::int64_t best = 0;
  if (const Json* fares = rules::objectArrayMember(product, "fares")) {
    bool first = true;
    for (const Json& fare : *fares) {
      std::int64_t seats = rules::integerMember(fare, "avlSeats").value_or(0);
      // The first fare replaces the starting 0, so fares with only negative counts give a negative
      // result; readCabin drops that just as it drops 0.
      best = first ? seats : std::max(best, seats);
      first = false;
    }
  }
  return best;
}

std::optional<std::int64_t> productPrice(const Json& product) {
  const Json* price = rules::objectMember(product, "price");
  if (!price) return std::nullopt;
  // A missing, mistyped or non-positive "points" falls through to the second name. That value is
  // returned unchecked, which is why readCabin tests the price again.
  if (auto points = rules::integerMember(*price, "points"); points && *points > 0) return points;
  return rules::integerMember(*price, "pointsAfterDiscount");
}

// The match ignores case and may lie anywhere in the name. A product without a text name is no
// award product.
bool isAwardProduct(const Json& product) {
  const std::string* name = rules::textMember(product, "productName");
  return name && text::upper(*name).find("BONUS") != std::string::npos;
}

// Walks the values of two nested objects, groups and then products; their member names are not
// used. A group without a "products" object is passed over.
CabinBest readCabin(const Json& groups) {
  CabinBest best;
  for (const Json& group : groups) {
    const Json* products = rules::objectMember(group, "products");
    if (!products) continue;
    for (const Json& product : *products) {
      if (!product.is_object() || !isAwardProduct(product)) continue;
      std::int64_t seats = productSeats(product);
      // This comes before the price is read, so a product without seats cannot lower the cabin's
      // points.
      if (seats < 1) continue;
      best.seats = std::max(best.seats, seats);
      if (auto price = productPrice(product); price && *price > 0)
        best.points = best.points ? std::min(*best.points, *price) : *price;
    }
  }
  return best;
}

Fare offersFare(const Json& f, std::string_view origin, std::string_view dest) {
  Fare fare = rules::emptyFare();
  if (const std::string* depart = rules::textMember(f, "startTimeInLocal")) fare.localDepart = rules::clean(*depart);
  fare.date = rules::dayOf(fare.localDepart);

  if (const Json* cabins = rules::objectMember(f, "cabins")) {
    const auto& map = cabinMap();
    // nlohmann's default objects iterate in key order, so "BUSINESS" comes before "Business"
    // wherever they stand in the response.
    for (const auto& [name, groups] : cabins->items()) {
      auto cabin = map.find(text::upper(name));
      if (cabin == map.end() || !groups.is_object()) continue;
      CabinBest best = readCabin(groups);
      // A later name for the same cabin ("Business" after "BUSINESS") decides its seats.
      fare.availability[cabin->second] = best.seats;
      // Written only when a price was found, so points from an earlier spelling of the cabin stay
      // when a later one has none.
      if (best.points) fare.saverPoints[cabin->second] = *best.points;
    }
  }

  rules::readSegments(rules::objectArrayMember(f, "segments"), fare.flight, fare.stops);
  rules::Endpoints ends = rules::readEndpoints(f, origin, dest);
  // Unlike the award form, a missing count is not derived from the segments; it becomes 0.
  fare.numberOfStops = rules::integerMember(f, "stops").value_or(0);
  if (const std::string* arrive = rules::textMember(f, "endTimeInLocal")) fare.localArrive = rules::clean(*arrive);
  fare.durationMinutes =
      durationMinutes(rules::optionalText(f, "startTimeInGmt"), rules::optionalText(f, "endTimeInGmt"),
                      rules::optionalText(f, "connectionDuration"));
  // Has to run before finish moves the codes away. A fare without a departure text has an empty
  // day and so gets an empty address.
  fare.bookingURL = bookingURL(ends.origin, ends.destination, fare.date);
  rules::finish(fare, std::move(ends));
  return fare;
}

}  // namespace

std::vector<Fare> parseOffers(const nlohmann::json& root, std::string_view origin, std::string_view dest) {
  std::vector<Fare> fares;
  const Json* flights = rules::objectMember(root, "outboundFlights");
  if (!flights) return fares;
  fares.reserve(flights->size());
  // Flights come in key order, where "10" stands before "2". A member that is no object is skipped
  // alone, without losing the others.
  for (const Json& f : *flights)
    if (f.is_object()) fares.push_back(offersFare(f, origin, dest));
  return fares;
}

}  // namespace tv::SAS
