// One flight offer as the airline's website reported it for one route and day, and its fare key.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// A default-constructed fare has empty texts, zero numbers and empty lists; the parsers fill it.
// A parsed fare's `availability` holds all four cabin raw values (0 without award seats) and its
// `saverPoints` only cabins with a price of at least 1.
struct Fare {
  std::string key;          // fareKey(date, origin, destination, flight)
  std::string origin;       // upper-case airport code
  std::string destination;  // upper-case airport code
  std::string route;        // origin + "-" + destination
  std::string fromCity;
  std::string toCity;
  std::string date;  // first 10 characters of localDepart, "yyyy-MM-dd" when well formed
  std::int64_t numberOfStops = 0;
  std::vector<std::string> stops;  // stop airports in flight order
  std::string flight;              // segment flight numbers joined by ","
  std::string localDepart;         // as the response wrote it
  std::string localArrive;         // as the response wrote it; may be empty
  std::int64_t durationMinutes = 0;
  std::map<std::string, std::int64_t, std::less<>> availability;  // cabin raw value → free award seats
  std::map<std::string, std::int64_t, std::less<>> saverPoints;   // cabin raw value → lowest points price
  std::string bookingURL;                                          // may be empty
};

// Names one offer across passes: date-origin-destination-flight.
std::string fareKey(std::string_view date, std::string_view origin, std::string_view destination,
                    std::string_view flight);

}  // namespace tv
