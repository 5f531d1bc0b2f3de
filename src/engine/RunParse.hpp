// Reading a leg run's captured texts: the fares of every day that answered with availability data,
// the fare-key prefixes of exactly those days, and how many days brought nothing usable.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/Fare.hpp"
#include "engine/LegContract.hpp"
#include "engine/ResponseForm.hpp"

namespace tv::legs {

struct ParsedRun {
  std::vector<Fare> fares;
  // Prefixes ("yyyy-MM-dd-ORG-DST-") of the days whose text was a JSON object with "outboundFlights".
  // Only those days were really looked up again: a day that timed out, was never reached or brought an
  // error body must not make its remembered fares look sold out.
  std::set<std::string> visited;
  // Days with no text, a text that is not JSON, or JSON that is not an object.
  std::size_t missingDays = 0;
};

// Every text is read with the form's parser.
ParsedRun parseRun(const LegRunResult& run, ResponseForm form);

}  // namespace tv::legs
