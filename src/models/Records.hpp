// The records every layer passes around: a watcher (`Search`), a hit (`Match`) and the cabins.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "models/Date.hpp"

namespace tv {

// One cabin a watcher can ask for. Wraps an enumeration so the cases read as `Cabin::business`
// and still carry their raw value and label.
class Cabin {
public:
  enum Value { economy, premeco, business, first };

  constexpr Cabin(Value v) : v_(v) {}
  constexpr operator Value() const { return v_; }

  // The case whose raw value equals `raw` exactly (letter case included).
  static std::optional<Cabin> fromRawValue(std::string_view raw);
  // The stored identifier: "economy", "premeco", "business", "first".
  std::string_view rawValue() const;
  // The Norwegian display name; never stored.
  std::string_view label() const;
  // A single hit's cabin text as shown: the label of a known raw value, else the text unchanged.
  static std::string display(std::string_view raw);

  static const std::array<Cabin, 4> allCases;

private:
  Value v_;
};

// One cabin of one flight offer: fare key, "#", cabin raw value.
std::string fareCabinKey(std::string_view fareKey, std::string_view cabin);

// One watcher the user saved. A default-constructed value holds the defaults of a new watcher.
struct Search {
  std::int64_t id = 0;
  std::string name;
  std::string origin;       // airport codes separated by ","
  std::string destination;  // airport codes separated by ","
  std::set<std::string> cabins{"business"};
  std::int64_t minSeats = 1;
  std::int64_t maxStops = 2;
  std::string dateFrom;  // "yyyy-MM-dd"
  std::string dateTo;
  std::string returnDateFrom;  // empty when one way
  std::string returnDateTo;
  bool includePartners = false;
  bool enabled = true;
  std::optional<Date> lastChecked;
  std::int64_t lastFound = 0;

  bool operator==(const Search&) const = default;

  // The codes of a comma-separated list, trimmed and upper-cased, in order; repeats stay.
  static std::vector<std::string> codes(std::string_view list);
  bool isRoundTrip() const;
  // `name`, or "origin → destination" when the name is empty.
  std::string displayName() const;
};

// One hit: an available cabin of a flight, a sold-out finding or a shared hit.
struct Match {
  std::int64_t id = 0;
  std::int64_t searchId = 0;  // -1 a stored shared hit, 0 a shared hit as fetched
  std::string key;            // fare key; + ":soldout" for a sold-out record
  std::string route;          // "OSL-BKK"; the seen label for a sold-out record
  std::string fromCity;
  std::string toCity;
  std::string depart;  // display text, e.g. "14.03 07:45"
  std::string arrive;
  std::string stopsText;  // "direkte", or beginning with the number of stops
  std::string flight;     // flight numbers joined by ","
  std::int64_t durationMinutes = 0;
  std::string cabin;  // raw value; the vanished cabins joined by "," for a sold-out record
  std::int64_t seats = 0;
  std::int64_t points = 0;
  std::string travelDate;  // "yyyy-MM-dd"
  std::string bookingURL;
  bool soldOut = false;
  Date foundAt = 0;
  bool isCommunity = false;

  bool operator==(const Match&) const = default;

  // The travel time as a trip card shows it ("59m", "1t", "1t 1m"); none below one minute.
  std::optional<std::string> durationText() const;
  std::string fareCabinKey() const { return tv::fareCabinKey(key, cabin); }
};

}  // namespace tv
