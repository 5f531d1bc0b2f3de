// The reading rules both response parsers share: member kinds, segment flight texts and stops, the
// endpoints and cities, the day, and the fare every flight starts from.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fare.hpp"

namespace tv::SAS::rules {

using Json = nlohmann::json;

// A member of an object by exact name; none when `obj` is no object or lacks it.
const Json* member(const Json& obj, std::string_view name);
// A member of the wanted kind; a member of another kind counts as missing.
const Json* objectMember(const Json& obj, std::string_view name);
const std::string* textMember(const Json& obj, std::string_view name);
// An array member counts only when every element is an object.
const Json* objectArrayMember(const Json& obj, std::string_view name);
// A JSON number with a whole value that fits 64 bits (so 4.0 counts; 4.5, 2^64 and flags do not).
std::optional<std::int64_t> integer(const Json* value);
inline std::optional<std::int64_t> integerMember(const Json& obj, std::string_view name) {
  return integer(member(obj, name));
}
// The text of a member as a time or connection text for the travel time, when it is a text.
std::optional<std::string_view> optionalText(const Json& obj, std::string_view name);

// Response text made valid UTF-8.
std::string clean(const std::string& s);

// Carrier code followed directly by the flight number ("SK" and 1469 give "SK1469").
std::string segmentFlight(const Json& segment);
// The flight texts of the segments joined by ",", and the arrival airports of all but the last.
void readSegments(const Json* segments, std::string& flight, std::vector<std::string>& stops);

struct Endpoints {
  std::string origin, destination, fromCity, toCity;
};
// Codes trimmed and upper-cased, else the leg's codes upper-cased; cities as given, else the codes.
Endpoints readEndpoints(const Json& flight, std::string_view origin, std::string_view dest);

// The first ten characters of the local departure text.
std::string dayOf(std::string_view localDepart);

// A fare with every cabin at 0 seats and no prices.
Fare emptyFare();
// Copies the shared fields into `fare` and builds its key and route.
void finish(Fare& fare, Endpoints&& ends);

}  // namespace tv::SAS::rules
