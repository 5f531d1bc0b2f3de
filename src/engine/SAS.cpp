// The website's page addresses, cabin names, cookie pruning rule and the cabins of a fare that meet a watcher.
#include "engine/SAS.hpp"

#include <algorithm>
#include <array>

#include "engine/SASText.hpp"
#include "platform/HostRules.hpp"
#include "platform/HostSettings.hpp"

namespace tv::SAS {

namespace {

// Checks the shape only, not the calendar: "20251399" passes. It does guarantee that the fixed
// `substr` cuts in `awardSearchPageURL` stay in range.
bool isEightDigits(std::string_view day) {
  return day.size() == 8 && std::all_of(day.begin(), day.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The map is built on the first call and lives until the program ends, so callers may keep the
// reference. `std::less<>` lets a `string_view` be looked up without building a string.
const std::map<std::string, std::string, std::less<>>& cabinMap() {
  static const std::map<std::string, std::string, std::less<>> map{
      {"ECONOMY", "economy"}, {"PREMIUM", "premeco"}, {"BUSINESS", "business"}, {"FIRST", "first"}};
  return map;
}

const std::map<std::string, std::string, std::less<>>& awardCabinMap() {
  static const std::map<std::string, std::string, std::less<>> map{
      {"ECONOMY", "economy"}, {"PREMIUM_ECONOMY", "premeco"}, {"BUSINESS", "business"}, {"FIRST", "first"}};
  return map;
}

std::string siteAddress(std::string_view pathAndQuery) {
  std::string out = HostSettings::current().siteURL;
  out.append(pathAndQuery);
  return out;
}

// The query is written out as is: the slash of returnTo stays percent-encoded.
std::string loginURL() { return siteAddress("/auth/login?ui_locales=nb&returnTo=%2F"); }

std::string awardSearchPageURL(std::string_view origin, std::string_view dest, std::string_view outDate) {
  if (origin.empty() || dest.empty() || !isEightDigits(outDate)) return {};
  // The compact day is cut into year, month and day: "20250314" becomes "2025-03-14", the form
  // `awardFareURL` puts in the query.
  std::string day = std::string(outDate.substr(0, 4)) + "-" + std::string(outDate.substr(4, 2)) + "-" +
                    std::string(outDate.substr(6, 2));
  return awardFareURL(origin, dest, day);
}

std::string awardFareURL(std::string_view origin, std::string_view dest, std::string_view day) {
  return siteAddress("/booking/award/flights?origin=" + text::encodeComponent(text::upper(origin)) +
                     "&destination=" + text::encodeComponent(text::upper(dest)) +
                     "&outboundDate=" + text::encodeComponent(day) + "&adults=1");
}

std::string pointsBookingPageURL(std::string_view origin, std::string_view dest, std::string_view outDate) {
  // Stricter than `bookingURL`, which also takes a dashed day: here "2025-03-14" has ten
  // characters and gives an empty address.
  if (!isEightDigits(outDate)) return {};
  return bookingURL(origin, dest, outDate);
}

std::string bookingURL(std::string_view origin, std::string_view dest, std::string_view dateISO) {
  if (origin.empty() || dest.empty() || dateISO.empty()) return {};
  // Dashes are dropped, so a fare's "2025-03-14" and a leg's "20250314" build the same address.
  // With "arn" and "cph" the search text becomes "OW_ARN-CPH-20250314_a1c0i0y0".
  std::string compact;
  for (char c : dateISO)
    if (c != '-') compact += c;
  std::string search = "OW_" + text::upper(origin) + "-" + text::upper(dest) + "-" + compact + "_a1c0i0y0";
  return siteAddress("/book/flights/?search=" + text::encodeComponent(search) +
                     "&view=upsell&bookingFlow=points&sortBy=rec,rec&filterBy=all,all");
}

bool isPrunableCookie(std::string_view name, std::string_view domain) {
  // The array size must equal the number of prefixes. A larger size would leave empty entries at
  // the end, and since every name starts with an empty prefix, every cookie would then be
  // prunable.
  static constexpr std::array<std::string_view, 17> trackingPrefixes{
      "_ga", "_gid", "_gcl", "_fbp",  "_fbc",   "_tt", "ttcsid", "_scid", "_clck",
      "_clsk", "_uet", "__rtbh", "FPID", "FPAU", "FPLC", "MUID", "__txn"};
  std::string d = text::lower(domain);
  std::size_t a = d.find_first_not_of('.');
  // Dots are stripped from both ends before the domain test, so ".example.com" is compared as
  // "example.com". A domain that is empty or only dots becomes an empty text, because
  // `find_first_not_of` then gives `npos`, which must not reach `substr`.
  d = a == std::string::npos ? std::string() : d.substr(a, d.find_last_not_of('.') - a + 1);
  const HostSettings& hosts = HostSettings::current();
  // The domain decides first: a cookie outside both domains is prunable whatever its name, and the
  // prefixes matter only for the rest.
  if (!hostRules::isWithinDomain(d, hosts.siteDomain) && !hostRules::isWithinDomain(d, hosts.signInDomain))
    return true;
  return std::any_of(trackingPrefixes.begin(), trackingPrefixes.end(),
                     [&](std::string_view prefix) { return name.starts_with(prefix); });
}

std::map<std::string, std::int64_t> matchingCabins(const Fare& fare, const std::set<std::string>& wanted,
                                                   std::int64_t minSeats, std::int64_t maxStops) {
  std::map<std::string, std::int64_t> out;
  if (fare.numberOfStops > maxStops) return out;
  // Without the floor of 1, a `minSeats` of 0 would let through cabins listed with 0 seats. With
  // `minSeats` 3, a cabin with 2 seats is left out and one with 3 is kept.
  std::int64_t threshold = std::max<std::int64_t>(minSeats, 1);
  for (const std::string& cabin : wanted) {
    auto it = fare.availability.find(cabin);
    // A wanted cabin the fare does not list is skipped like one with too few seats. The value
    // stored is the fare's actual seat count, not the threshold.
    if (it != fare.availability.end() && it->second >= threshold) out.emplace(cabin, it->second);
  }
  return out;
}

}  // namespace tv::SAS
