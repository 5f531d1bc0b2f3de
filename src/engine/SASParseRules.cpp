// The shared reading rules of both response forms.
#include "engine/SASParseRules.hpp"

#include <cmath>
#include <limits>

#include "engine/SASText.hpp"
#include "models/Records.hpp"
#include "platform/JsonNumber.hpp"
#include "platform/NumText.hpp"
#include "platform/Utf8.hpp"

namespace tv::SAS::rules {

// The pointer leads into the parsed document, as do those of the helpers built on it, so it holds
// only while that document lives unchanged.
const Json* member(const Json& obj, std::string_view name) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(name);
  return it == obj.end() ? nullptr : &*it;
}

const Json* objectMember(const Json& obj, std::string_view name) {
  const Json* m = member(obj, name);
  return m && m->is_object() ? m : nullptr;
}

const std::string* textMember(const Json& obj, std::string_view name) {
  const Json* m = member(obj, name);
  return m && m->is_string() ? m->get_ptr<const std::string*>() : nullptr;
}

// Callers may treat each element as an object without another check. An empty array is returned,
// not null, so they still have to handle a size of 0.
const Json* objectArrayMember(const Json& obj, std::string_view name) {
  const Json* m = member(obj, name);
  if (!m || !m->is_array()) return nullptr;
  for (const Json& e : *m)
    if (!e.is_object()) return nullptr;
  return m;
}

std::optional<std::int64_t> integer(const Json* v) { return jsonInteger(v); }

// The view borrows the document's text; nothing is copied.
std::optional<std::string_view> optionalText(const Json& obj, std::string_view name) {
  const std::string* s = textMember(obj, name);
  if (!s) return std::nullopt;
  return std::string_view(*s);
}

std::string clean(const std::string& s) { return utf8::makeValid(s); }

namespace {

// A number's decimal form: whole numbers without a fraction, others in their shortest exact form.
std::string decimalText(const Json& n) {
  // Asked first because nlohmann also reports unsigned numbers as integers, and reading one above
  // the signed range as signed would change its value.
  if (n.is_number_unsigned()) {
    auto u = n.get<std::uint64_t>();
    // Larger values are split to fit: 18446744073709551615 becomes 1844674407370955161 followed by
    // "5".
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return num::toText(static_cast<std::int64_t>(u));
    // Above the signed range: all digits but the last, then the last.
    return num::toText(static_cast<std::int64_t>(u / 10)) + static_cast<char>('0' + u % 10);
  }
  if (n.is_number_integer()) return num::toText(n.get<std::int64_t>());
  return num::toText(n.get<double>());
}

const std::string* codeOf(const Json& obj, std::string_view name) {
  const Json* holder = objectMember(obj, name);
  return holder ? textMember(*holder, "code") : nullptr;
}

}  // namespace

// A missing part is left out and the other stands alone, so a segment without a carrier gives just
// "1469". A flight number given as text keeps its leading zeros.
std::string segmentFlight(const Json& segment) {
  std::string out;
  if (const std::string* carrier = codeOf(segment, "marketingCarrier")) out = clean(*carrier);
  if (const Json* number = member(segment, "flightNumber")) {
    if (number->is_string())
      out += clean(number->get_ref<const std::string&>());
    else if (number->is_number())
      out += decimalText(*number);
  }
  return out;
}

void readSegments(const Json* segments, std::string& flight, std::vector<std::string>& stops) {
  // Both outputs are emptied before the null check, so a caller never keeps values from an earlier
  // reading.
  flight.clear();
  stops.clear();
  if (!segments) return;
  std::size_t n = segments->size(), i = 0;
  for (const Json& s : *segments) {
    // The comma is written even when a segment's text is empty, so the place of each segment in
    // the list is kept.
    if (i > 0) flight += ',';
    flight += segmentFlight(s);
    // The last arrival is the destination, not a stop. Segments without an arrival code are
    // skipped, so `stops` can be shorter than the number of segments less one.
    if (i + 1 < n)
      if (const std::string* stop = codeOf(s, "arrivalAirport"); stop && !stop->empty()) stops.push_back(clean(*stop));
    ++i;
  }
}

namespace {

// A code of blanks alone counts as missing. " osl " gives "OSL"; the fallback is upper-cased but
// not trimmed.
std::string endpointCode(const Json& flight, std::string_view name, std::string_view fallback) {
  if (const std::string* code = codeOf(flight, name)) {
    std::string_view trimmed = text::trimBlanks(*code);
    if (!trimmed.empty()) return text::upper(utf8::makeValid(trimmed));
  }
  return text::upper(utf8::makeValid(fallback));
}

// Only a missing or mistyped name falls back to the code; an empty name is kept as given.
std::string cityName(const Json& flight, std::string_view name, const std::string& code) {
  const Json* city = objectMember(flight, name);
  const std::string* text = city ? textMember(*city, "name") : nullptr;
  return text ? clean(*text) : code;
}

}  // namespace

Endpoints readEndpoints(const Json& flight, std::string_view origin, std::string_view dest) {
  Endpoints e;
  e.origin = endpointCode(flight, "origin", origin);
  e.destination = endpointCode(flight, "destination", dest);
  // The codes must be settled first, since they stand in for missing city names.
  e.fromCity = cityName(flight, "originCity", e.origin);
  e.toCity = cityName(flight, "destinationCity", e.destination);
  return e;
}

// Cuts "2025-03-14T07:45:00" to "2025-03-14" without checking that the result is a date; an empty
// departure gives an empty day.
std::string dayOf(std::string_view localDepart) { return utf8::prefix(localDepart, 10); }

Fare emptyFare() {
  Fare fare;
  // Each cabin gets an entry up front, so one the response does not mention reads as 0 seats and
  // not as absent.
  for (Cabin c : Cabin::allCases) fare.availability.emplace(std::string(c.rawValue()), 0);
  return fare;
}

// Call this last: `ends` is emptied by the moves, and the date and flight text must already be set
// because the key is built from them.
void finish(Fare& fare, Endpoints&& ends) {
  fare.origin = std::move(ends.origin);
  fare.destination = std::move(ends.destination);
  fare.fromCity = std::move(ends.fromCity);
  fare.toCity = std::move(ends.toCity);
  fare.route = fare.origin + "-" + fare.destination;
  fare.key = fareKey(fare.date, fare.origin, fare.destination, fare.flight);
}

}  // namespace tv::SAS::rules
