// Checks the fuzz targets make on every result: a broken rule aborts, so libFuzzer reports it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/Fare.hpp"
#include "platform/Utf8.hpp"

namespace tv::fuzz {

inline void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken rule: %s\n", what);
    std::abort();
  }
}

// What a fare read from any response must hold.
inline void checkFares(const std::vector<Fare>& fares) {
  for (const Fare& f : fares) {
    require(f.availability.size() == 4, "availability holds the four cabins");
    for (const auto& [cabin, seats] : f.availability) require(seats >= 0, "seats are never negative");
    for (const auto& [cabin, points] : f.saverPoints) {
      require(points >= 1, "a price is at least 1");
      require(f.availability.contains(cabin), "a priced cabin is a known cabin");
    }
    require(f.key == fareKey(f.date, f.origin, f.destination, f.flight), "fare key");
    require(f.durationMinutes >= 0 && f.durationMinutes <= 2879, "travel time in range");
    require(utf8::length(f.date) <= 10, "day is at most ten characters");
    for (std::string_view s : {std::string_view(f.key), std::string_view(f.fromCity), std::string_view(f.toCity),
                               std::string_view(f.localDepart), std::string_view(f.localArrive),
                               std::string_view(f.bookingURL)})
      require(utf8::isValid(s), "texts are valid UTF-8");
    for (const std::string& stop : f.stops) require(!stop.empty() && utf8::isValid(stop), "stops");
  }
}

// A booking link's query has exactly the items the site defines, whatever the response held.
inline void checkQueryShape(std::string_view url, std::size_t ampersands, std::size_t equals) {
  if (url.empty()) return;
  std::size_t q = url.find('?');
  require(q != std::string_view::npos, "booking link has a query");
  std::string_view query = url.substr(q + 1);
  std::size_t a = 0, e = 0;
  for (char c : query) {
    a += c == '&';
    e += c == '=';
    require(c != '#' && c != ' ' && static_cast<unsigned char>(c) >= 0x21 && static_cast<unsigned char>(c) < 0x7F,
            "booking link characters");
  }
  require(a == ampersands && e == equals, "booking link query items");
}

}  // namespace tv::fuzz
