// The fare key.
#include "engine/Fare.hpp"

namespace tv {

std::string fareKey(std::string_view date, std::string_view origin, std::string_view destination,
                    std::string_view flight) {
  std::string key;
  // The 3 is for the dashes, so the reserved size is exactly the key's length and the appends
  // never regrow it.
  key.reserve(date.size() + origin.size() + destination.size() + flight.size() + 3);
  key.append(date).append("-").append(origin).append("-").append(destination).append("-").append(flight);
  return key;
}

}  // namespace tv
