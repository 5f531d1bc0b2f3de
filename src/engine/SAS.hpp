// What the engine knows about the airline's public website: its page addresses and login page, the hub
// rule, the cabin names of its two response forms, its time texts, the cookies worth keeping, how a
// captured data request is tied to a leg, day windows and the cabins of a fare that meet a watcher.
// The two response parsers live in engine/SASParser.hpp, each form's row of rules in engine/SASForms.hpp.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fare.hpp"
#include "models/Date.hpp"
#include "models/Hubs.hpp"

namespace tv::SAS {

// Cabin names of the offers form ("ECONOMY", "PREMIUM", "BUSINESS", "FIRST") and of the award form
// ("PREMIUM_ECONOMY" for the premium cabin) to `Cabin` raw values. Keys are upper case: callers
// upper-case a website cabin name before looking it up.
const std::map<std::string, std::string, std::less<>>& cabinMap();
const std::map<std::string, std::string, std::less<>>& awardCabinMap();

// The website's internet date-time form with fractional seconds and a zone designator
// ("2025-03-14T07:45:00.000+01:00", "…Z"). Texts without the fraction or the zone do not read.
struct IsoReader {
  std::optional<Date> parse(std::string_view text) const;
};
inline constexpr IsoReader iso{};

// ---- Page addresses, all on the website host (HostSettings::siteURL).

// The login page: /auth/login?ui_locales=nb&returnTo=%2F.
std::string loginURL();
// The website's base address joined with a path and query that begins with "/".
std::string siteAddress(std::string_view pathAndQuery);
// The award search page of a leg (day "yyyyMMdd"): /booking/award/flights?origin=O&destination=D&
// outboundDate=yyyy-MM-dd&adults=1. Empty when a code is empty or the day is not eight digits.
std::string awardSearchPageURL(std::string_view origin, std::string_view dest, std::string_view outDate);
// The award search page for a parsed fare: the day as the fare has it ("yyyy-MM-dd"), every value
// percent-encoded as a query component. Never empty.
std::string awardFareURL(std::string_view origin, std::string_view dest, std::string_view day);
// The points booking page of a leg (day "yyyyMMdd"); the same address as bookingURL.
std::string pointsBookingPageURL(std::string_view origin, std::string_view dest, std::string_view outDate);
// The points booking page of a one-way search; empty when a part is empty. Codes are upper-cased and
// every value is percent-encoded as a query component, so a code can never add query items.
std::string bookingURL(std::string_view origin, std::string_view dest, std::string_view dateISO);

// ---- Conventions.

// Days "yyyyMMdd" from `from` to `to` ("yyyy-MM-dd"), at most `cap`, always the first ones. An empty or
// unreadable `to`, or one before `from`, gives the first day alone; an unreadable `from` gives none.
std::vector<std::string> expandDates(std::string_view from, std::string_view to, std::int64_t cap);

// True when the cookie is neither kept in the vault nor left in the web view: any cookie outside the
// website and sign-in domains, and tracking cookies within them (by case-sensitive name prefix).
bool isPrunableCookie(std::string_view name, std::string_view domain);

// Travel minutes from the two instants, else from the connection text "h:mm"; 0 when neither gives
// a value in 1…2879.
std::int64_t durationMinutes(std::optional<std::string_view> startGmt, std::optional<std::string_view> endGmt,
                             std::optional<std::string_view> connection);

// Cabin raw value → seats of the wanted cabins with at least max(minSeats, 1) seats; empty when the
// fare has more stops than `maxStops`.
std::map<std::string, std::int64_t> matchingCabins(const Fare& fare, const std::set<std::string>& wanted,
                                                   std::int64_t minSeats, std::int64_t maxStops);

// Whether a captured request address (absolute, or relative as a page's own fetch reports it) names
// the leg: query items origin/destination/outboundDate for the award form, from/to/outDate for the
// offers form; names and codes in any letter case, days compared by their digits alone.
bool awardURLMatches(std::string_view url, std::string_view origin, std::string_view dest, std::string_view outDate);
bool offersURLMatches(std::string_view url, std::string_view origin, std::string_view dest, std::string_view outDate);

}  // namespace tv::SAS
