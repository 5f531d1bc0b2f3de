// Derived texts of the records: cabin names, code lists, display names and travel times.
#include "models/Records.hpp"

#include <glib.h>

#include "models/TextFold.hpp"
#include "platform/NumText.hpp"
#include "platform/TextSplit.hpp"
#include "platform/Utf8.hpp"

namespace tv {

namespace {

// Supplies texts derived from the records. Cabin lookups go through one table, indexed by the
// enumeration value and searched by raw value. `Search::codes` repairs, splits, trims and
// upper-cases a list, which gives route matching uniform codes to compare.
struct CabinRow {
  std::string_view raw;
  std::string_view label;
};

// Row order must follow `Cabin::Value`, because `rawValue` and `label` index this table by the
// value itself.
constexpr std::array<CabinRow, 4> kCabins{{
    {"economy", "Økonomi"},
    {"premeco", "Premium"},
    {"business", "Business"},
    {"first", "First"},
}};

// Blanks, tabs and the other Unicode space separators; line feeds are kept.
bool isHorizontalSpace(gunichar c) {
  return c == '\t' || g_unichar_type(c) == G_UNICODE_SPACE_SEPARATOR;
}

// Steps by whole characters from both ends, so it needs valid UTF-8; `Search::codes` repairs the
// list before calling it.
std::string trimHorizontal(const std::string& s) {
  const char* begin = s.c_str();
  const char* end = begin + s.size();
  while (begin < end && isHorizontalSpace(g_utf8_get_char(begin))) begin = g_utf8_next_char(begin);
  while (end > begin) {
    const char* prev = g_utf8_find_prev_char(begin, end);
    if (!prev || !isHorizontalSpace(g_utf8_get_char(prev))) break;
    end = prev;
  }
  return std::string(begin, end);
}

}  // namespace

const std::array<Cabin, 4> Cabin::allCases{Cabin::economy, Cabin::premeco, Cabin::business, Cabin::first};

std::optional<Cabin> Cabin::fromRawValue(std::string_view raw) {
  for (Cabin c : allCases)
    if (c.rawValue() == raw) return c;
  return std::nullopt;
}

std::string_view Cabin::rawValue() const { return kCabins[v_].raw; }
std::string_view Cabin::label() const { return kCabins[v_].label; }

// Text that is no single raw value, such as the joined cabins of a sold-out record, passes through
// as it is.
std::string Cabin::display(std::string_view raw) {
  if (auto c = fromRawValue(raw)) return std::string(c->label());
  return std::string(raw);
}

std::string fareCabinKey(std::string_view fareKey, std::string_view cabin) {
  std::string out;
  out.reserve(fareKey.size() + 1 + cabin.size());
  out.append(fareKey).append("#").append(cabin);
  return out;
}

std::vector<std::string> Search::codes(std::string_view list) {
  // GLib's character functions need valid UTF-8; a damaged byte becomes U+FFFD and stays in its code.
  const std::string valid = utf8::makeValid(list);
  std::vector<std::string> out;
  for (const std::string& item : splitNonEmpty(valid, ',')) {
    std::string code = text::upperCased(trimHorizontal(item));
    if (!code.empty()) out.push_back(std::move(code));
  }
  return out;
}

// One return date is enough, so a window open at either end still makes a round trip.
bool Search::isRoundTrip() const { return !returnDateFrom.empty() || !returnDateTo.empty(); }

std::string Search::displayName() const {
  if (!name.empty()) return name;
  return origin + " → " + destination;
}

std::optional<std::string> Match::durationText() const {
  const std::int64_t m = durationMinutes;
  if (m < 1) return std::nullopt;
  if (m < 60) return num::toText(m) + "m";
  // 135 minutes splits into 2 and 15, shown as "2t 15m".
  const std::int64_t hours = m / 60, rest = m % 60;
  if (rest == 0) return num::toText(hours) + "t";
  return num::toText(hours) + "t " + num::toText(rest) + "m";
}

}  // namespace tv
