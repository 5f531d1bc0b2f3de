// Fuzzes the offers response parser with arbitrary response texts.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzChecks.hpp"
#include "engine/SASParser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto root = nlohmann::json::parse(data, data + size, nullptr, false);
  // Arrays, bare numbers and unparsable input all stop here, so the parser is only handed a JSON
  // object.
  if (!root.is_object()) return 0;
  auto fares = tv::SAS::parseOffers(root, "osl", "BKK");
  tv::fuzz::checkFares(fares);
  for (const tv::Fare& f : fares) {
    // Five items, each with one '=', are joined by four '&'.
    tv::fuzz::checkQueryShape(f.bookingURL, 4, 5);
    tv::SAS::matchingCabins(f, {"business"}, 0, 0);
  }
  return 0;
}
