// Small availability responses in the website's two forms, built from a few facts per flight, so a
// test can make a fare appear, lose a cabin or vanish from one day.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tv::test {

// Turns a few facts per flight into the JSON text a capture would bring, so the fake engine can
// answer a day with it. A test fills a FlightSpec, usually through `flightOn`, and hands a list of
// them to `awardText` or `offersText`; both use `segmentsOf` for the legs. The two forms differ in
// shape, in the premium cabin's name and in the city names, which only the award form carries. An
// empty list still gives a valid answer with no flights, which is not the same as a day without an
// answer.
struct FlightSpec {
  std::string day;   // "yyyy-MM-dd"
  std::string origin;
  std::string dest;
  std::string flight = "SK1";  // segment flight numbers joined by ","
  std::map<std::string, int> seats;  // cabin raw value → seats
  int points = 50000;
  std::vector<std::string> stops;  // stop airports; one segment per flight number
};

// Leaves `stops` empty and `points` at 50000, which makes a direct flight; a test that needs
// otherwise sets the fields afterwards.
inline FlightSpec flightOn(std::string day, std::string origin, std::string dest, std::string flight,
                           std::map<std::string, int> seats) {
  FlightSpec f;
  f.day = std::move(day);
  f.origin = std::move(origin);
  f.dest = std::move(dest);
  f.flight = std::move(flight);
  f.seats = std::move(seats);
  return f;
}

// Looked up with `at`, so a cabin outside these four raw values throws instead of producing a text
// with a wrong name.
inline const std::map<std::string, std::string>& awardCabinNames() {
  static const std::map<std::string, std::string> names = {
      {"economy", "ECONOMY"}, {"premeco", "PREMIUM_ECONOMY"}, {"business", "BUSINESS"}, {"first", "FIRST"}};
  return names;
}

// With flight "SK1,TG955" and stops {"CPH"} this gives SK 1 arriving at CPH, then TG 955 with no
// arrival airport, as the stops ran out. Each number needs its two-letter carrier: a shorter
// piece, as from an empty `flight` or a trailing comma, makes `substr(2)` throw.
inline nlohmann::json segmentsOf(const FlightSpec& f) {
  nlohmann::json segs = nlohmann::json::array();
  std::size_t start = 0, i = 0;
  // For "SK1" the missing comma is taken to be at 3, so `start` becomes 4 and the loop ends after
  // one segment.
  while (start <= f.flight.size()) {
    auto comma = f.flight.find(',', start);
    if (comma == std::string::npos) comma = f.flight.size();
    std::string num = f.flight.substr(start, comma - start);
    nlohmann::json s = {{"marketingCarrier", {{"code", num.substr(0, 2)}}}, {"flightNumber", num.substr(2)}};
    if (i < f.stops.size()) s["arrivalAirport"] = {{"code", f.stops[i]}};
    segs.push_back(s);
    start = comma + 1;
    ++i;
  }
  return segs;
}

// The award search page's form: {"outboundFlights":[…]}.
inline std::string awardText(const std::vector<FlightSpec>& flights) {
  nlohmann::json arr = nlohmann::json::array();
  for (const auto& f : flights) {
    nlohmann::json cabins = nlohmann::json::array();
    for (const auto& [cabin, n] : f.seats) {
      cabins.push_back({{"cabin", awardCabinNames().at(cabin)},
                        {"availableSeats", n},
                        {"price", {{"saver", {{"amount", f.points}}}}}});
    }
    arr.push_back({{"startDateTimeInLocal", f.day + "T07:45:00"},
                   {"endDateTimeInLocal", f.day + "T18:30:00"},
                   {"origin", {{"code", f.origin}}},
                   {"destination", {{"code", f.dest}}},
                   {"originCity", {{"name", "City " + f.origin}}},
                   {"destinationCity", {{"name", "City " + f.dest}}},
                   {"stops", static_cast<int>(f.stops.size())},
                   {"connectionDuration", "10:45"},
                   {"segments", segmentsOf(f)},
                   {"cabins", cabins}});
  }
  return nlohmann::json({{"outboundFlights", arr}}).dump();
}

// The points booking page's form: {"outboundFlights":{name: flight, …}} with "BONUS" products.
inline std::string offersText(const std::vector<FlightSpec>& flights) {
  // Premium is "PREMIUM" here but "PREMIUM_ECONOMY" in the award form, so the two tables can't be
  // merged.
  static const std::map<std::string, std::string> names = {
      {"economy", "ECONOMY"}, {"premeco", "PREMIUM"}, {"business", "BUSINESS"}, {"first", "FIRST"}};
  nlohmann::json obj = nlohmann::json::object();
  int n = 0;
  for (const auto& f : flights) {
    nlohmann::json cabins = nlohmann::json::object();
    for (const auto& [cabin, seats] : f.seats) {
      cabins[names.at(cabin)] = {
          {"g", {{"products", {{"p", {{"productName", "SAS BONUS"},
                                      {"fares", {{{"avlSeats", seats}}}},
                                      {"price", {{"points", f.points}}}}}}}}}};
    }
    // The flights are members of an object, so each needs a name of its own (f0, f1, …); a
    // repeated name would overwrite the flight before it.
    obj["f" + std::to_string(n++)] = {{"startTimeInLocal", f.day + "T07:45:00"},
                                      {"endTimeInLocal", f.day + "T18:30:00"},
                                      {"origin", {{"code", f.origin}}},
                                      {"destination", {{"code", f.dest}}},
                                      {"stops", static_cast<int>(f.stops.size())},
                                      {"segments", segmentsOf(f)},
                                      {"cabins", cabins}};
  }
  return nlohmann::json({{"outboundFlights", obj}}).dump();
}

}  // namespace tv::test
