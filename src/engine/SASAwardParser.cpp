// The award response form of the award search page: an array of flights, each with cabin entries
// under "lowestFares" and "cabins".
#include "engine/SASParseRules.hpp"
#include "engine/SASParser.hpp"
#include "engine/SASText.hpp"

namespace tv::SAS {

namespace {

using rules::Json;
using Points = std::map<std::string, std::int64_t, std::less<>>;

// Seats of an entry: its own count unless missing, mistyped or 0, then the smallest of its fares'.
std::optional<std::int64_t> entrySeats(const Json& entry, std::string_view seatsKey) {
  // An own count of 0 does not settle the matter: with fares of 3 and 2 seats the result is 2. A
  // negative own count is returned as it is and fails the caller's test for at least one seat.
  if (auto own = rules::integerMember(entry, seatsKey); own && *own != 0) return own;
  std::optional<std::int64_t> smallest;
  if (const Json* fares = rules::objectArrayMember(entry, "fares"))
    for (const Json& fare : *fares)
      if (auto seats = rules::integerMember(fare, "avlSeats"); seats && (!smallest || *seats < *smallest))
        smallest = seats;
  return smallest;
}

// One cabin entry into the fare's maps: the most seats any entry gives, the lowest positive price.
void mergeAwardCabin(const Json& entry, std::string_view seatsKey, Points& availability, Points& points) {
  const std::string* name = rules::textMember(entry, "cabin");
  const auto& map = awardCabinMap();
  // A missing name is looked up as an empty text, which is no key of the map, so the entry is
  // dropped like one with an unknown cabin.
  auto cabin = map.find(text::upper(name ? std::string_view(*name) : std::string_view()));
  if (cabin == map.end()) return;

  if (auto seats = entrySeats(entry, seatsKey); seats && *seats >= 1) {
    // Both entry lists feed the same map, so 2 seats from one and 5 from the other give 5,
    // whichever is read first.
    std::int64_t& have = availability[cabin->second];
    have = std::max(have, *seats);
  }

  // Prices are read even when the entry gave no seats, so a cabin can have points while its
  // availability stays 0.
  const Json* price = rules::objectMember(entry, "price");
  if (!price) return;
  for (const Json& p : *price) {
    if (!p.is_object()) continue;
    auto amount = rules::integerMember(p, "amount");
    // The second name is tried only when "amount" is missing or no whole number. An amount of 0 is
    // not replaced; the price is skipped.
    if (!amount) amount = rules::integerMember(p, "points");
    if (!amount || *amount < 1) continue;
    auto [it, inserted] = points.try_emplace(cabin->second, *amount);
    if (!inserted) it->second = std::min(it->second, *amount);
  }
}

// The order of steps matters: the day comes from the departure text, the address needs the day and
// the endpoints, and the key built by finish needs the day and the flight text.
Fare awardFare(const Json& f, std::string_view origin, std::string_view dest) {
  Fare fare = rules::emptyFare();
  const std::string* depart = rules::textMember(f, "startDateTimeInLocal");
  if (!depart) depart = rules::textMember(f, "startTimeInLocal");
  if (depart) fare.localDepart = rules::clean(*depart);
  fare.date = rules::dayOf(fare.localDepart);

  if (const Json* entries = rules::objectArrayMember(f, "lowestFares"))
    for (const Json& e : *entries) mergeAwardCabin(e, "avlSeats", fare.availability, fare.saverPoints);
  if (const Json* entries = rules::objectArrayMember(f, "cabins"))
    for (const Json& e : *entries) mergeAwardCabin(e, "availableSeats", fare.availability, fare.saverPoints);

  // This is null when the member is missing or holds an element that is no object; readSegments
  // then leaves the flight text and the stops empty.
  const Json* segments = rules::objectArrayMember(f, "segments");
  rules::readSegments(segments, fare.flight, fare.stops);
  rules::Endpoints ends = rules::readEndpoints(f, origin, dest);

  // The response's own count wins. Otherwise three segments mean two stops, and the test for an
  // empty array keeps the count from becoming -1.
  if (auto stops = rules::integerMember(f, "stops"))
    fare.numberOfStops = *stops;
  else
    fare.numberOfStops = segments && !segments->empty() ? static_cast<std::int64_t>(segments->size()) - 1 : 0;

  const std::string* arrive = rules::textMember(f, "endDateTimeInLocal");
  if (!arrive) arrive = rules::textMember(f, "endTimeInLocal");
  if (arrive) fare.localArrive = rules::clean(*arrive);

  fare.durationMinutes =
      durationMinutes(rules::optionalText(f, "startDateTimeInGmt"), rules::optionalText(f, "endDateTimeInGmt"),
                      rules::optionalText(f, "connectionDuration"));
  // Built before finish, which moves the codes out of `ends`.
  fare.bookingURL = awardFareURL(ends.origin, ends.destination, fare.date);
  rules::finish(fare, std::move(ends));
  return fare;
}

}  // namespace

std::vector<Fare> parseAwardOffers(const nlohmann::json& root, std::string_view origin, std::string_view dest) {
  std::vector<Fare> fares;
  // One element that is no object makes the whole array count as missing, and no fares come back.
  const Json* flights = rules::objectArrayMember(root, "outboundFlights");
  if (!flights) return fares;
  fares.reserve(flights->size());
  for (const Json& f : *flights) {
    const Json* soldOut = rules::member(f, "isSoldOut");
    // Only a boolean true drops the flight; a missing flag or one given as text keeps it.
    if (soldOut && soldOut->is_boolean() && soldOut->get<bool>()) continue;
    fares.push_back(awardFare(f, origin, dest));
  }
  return fares;
}

}  // namespace tv::SAS
