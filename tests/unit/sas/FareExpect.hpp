// Field-by-field comparison of parsed fares, so a failure names the field that differs.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Fare.hpp"

namespace tv::test {

// Checks fares member by member with EXPECT, so one run reports each difference, under a trace
// naming the wanted fare's key. Lists are compared in order, and fixture reads the JSON that the
// parsers are fed.
inline void expectFare(const Fare& got, const Fare& want) {
  SCOPED_TRACE("fare " + want.key);
  EXPECT_EQ(got.key, want.key);
  EXPECT_EQ(got.origin, want.origin);
  EXPECT_EQ(got.destination, want.destination);
  EXPECT_EQ(got.route, want.route);
  EXPECT_EQ(got.fromCity, want.fromCity);
  EXPECT_EQ(got.toCity, want.toCity);
  EXPECT_EQ(got.date, want.date);
  EXPECT_EQ(got.numberOfStops, want.numberOfStops);
  EXPECT_EQ(got.stops, want.stops);
  EXPECT_EQ(got.flight, want.flight);
  EXPECT_EQ(got.localDepart, want.localDepart);
  EXPECT_EQ(got.localArrive, want.localArrive);
  EXPECT_EQ(got.durationMinutes, want.durationMinutes);
  EXPECT_EQ(got.availability, want.availability);
  EXPECT_EQ(got.saverPoints, want.saverPoints);
  EXPECT_EQ(got.bookingURL, want.bookingURL);
}

inline void expectFares(const std::vector<Fare>& got, const std::vector<Fare>& want) {
  // Returns on a size mismatch, which keeps got[i] and want[i] within both lists.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) expectFare(got[i], want[i]);
}

inline nlohmann::json fixture(const std::string& name) {
  std::ifstream in(std::string(TV_FIXTURES) + "/sas/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The false turns exceptions off: a missing or malformed file gives a discarded value, which a
  // caller can catch with is_object().
  return nlohmann::json::parse(text.str(), nullptr, false);
}

}  // namespace tv::test
