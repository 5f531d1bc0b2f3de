// Fuzzes the award response parser with arbitrary response texts.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzChecks.hpp"
#include "engine/SASParser.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // With exceptions switched off by the last argument, malformed text yields a discarded value,
  // which the object test below turns away.
  auto root = nlohmann::json::parse(data, data + size, nullptr, false);
  if (!root.is_object()) return 0;
  auto fares = tv::SAS::parseAwardOffers(root, "osl", "BKK");
  tv::fuzz::checkFares(fares);
  for (const tv::Fare& f : fares) {
    tv::fuzz::checkQueryShape(f.bookingURL, 3, 4);
    // No result is checked here; the call only has to survive whatever fares the parser produced.
    tv::SAS::matchingCabins(f, {"economy", "premeco", "business", "first"}, 1, 2);
  }
  return 0;
}
