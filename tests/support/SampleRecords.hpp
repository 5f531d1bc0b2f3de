// The watchers and hits that tests build again and again, each with only the fields a test names;
// a test sets the rest itself, so every test still shows what it depends on.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "models/Records.hpp"

namespace tv::test::sample {

// A one-way watcher from `origin` to `destination` over the days `dateFrom` to `dateTo`
// ("yyyy-MM-dd", empty for none); every other field is a new watcher's default.
inline Search watcher(std::string origin, std::string destination, std::string dateFrom = {},
                      std::string dateTo = {}) {
  Search s;
  s.origin = std::move(origin);
  s.destination = std::move(destination);
  s.dateFrom = std::move(dateFrom);
  s.dateTo = std::move(dateTo);
  return s;
}

// `s` with a way home over the days `returnFrom` to `returnTo`.
inline Search roundTrip(Search s, std::string returnFrom, std::string returnTo) {
  s.returnDateFrom = std::move(returnFrom);
  s.returnDateTo = std::move(returnTo);
  return s;
}

// A business hit of watcher `searchId` on `route` for `travelDate`, keyed as the website's fares
// are: "<travel day>-<route>-<flight>". No seats, points, cities or times: a test adds the ones it
// reads.
inline Match hit(std::int64_t searchId, std::string route, std::string travelDate, const std::string& flight = "SK1") {
  Match m;
  m.searchId = searchId;
  m.key = travelDate + "-" + route + "-" + flight;
  m.route = std::move(route);
  m.cabin = "business";
  m.travelDate = std::move(travelDate);
  return m;
}

// The fully described Oslo–Bangkok hit: the direct SK123 on 14 March 2025, 07:45 to 06:10 the next
// morning, two business seats at 45 000 points. No watcher, id, address or time found.
inline Match osloBangkok() {
  Match m = hit(0, "OSL-BKK", "2025-03-14", "SK123");
  m.fromCity = "Oslo";
  m.toCity = "Bangkok";
  m.depart = "14.03 07:45";
  m.arrive = "15.03 06:10";
  m.stopsText = "direkte";
  m.flight = "SK123";
  m.durationMinutes = 655;
  m.seats = 2;
  m.points = 45000;
  return m;
}

}  // namespace tv::test::sample
