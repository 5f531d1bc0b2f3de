// Fuzzes the capture address tests and the page addresses: the input is an address, then the leg's
// origin, destination and day, separated by line feeds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzChecks.hpp"
#include "engine/SAS.hpp"

namespace {

std::string_view nextLine(std::string_view& rest) {
  std::size_t n = rest.find('\n');
  std::string_view line = rest.substr(0, n);
  rest = n == std::string_view::npos ? std::string_view() : rest.substr(n + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view url = nextLine(rest), origin = nextLine(rest), dest = nextLine(rest), day = nextLine(rest);

  bool award = tv::SAS::awardURLMatches(url, origin, dest, day);
  bool offers = tv::SAS::offersURLMatches(url, origin, dest, day);
  (void)award;
  (void)offers;

  tv::fuzz::checkQueryShape(tv::SAS::bookingURL(origin, dest, day), 4, 5);
  tv::fuzz::checkQueryShape(tv::SAS::awardFareURL(origin, dest, day), 3, 4);
  std::string page = tv::SAS::awardSearchPageURL(origin, dest, day);
  tv::fuzz::checkQueryShape(page, 3, 4);
  // The page the engine loads for a leg is always recognised by its own leg's test.
  // (A NUL cannot travel in a query item, and no leg code holds one.)
  bool plain = origin.find('\0') == std::string_view::npos && dest.find('\0') == std::string_view::npos;
  if (!page.empty() && plain) tv::fuzz::require(tv::SAS::awardURLMatches(page, origin, dest, day), "own page matches");
  tv::SAS::isPrunableCookie(origin, dest);
  tv::SAS::durationMinutes(origin, dest, day);
  tv::SAS::expandDates(origin, dest, 3);
  return 0;
}
