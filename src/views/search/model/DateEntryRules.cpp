// Day arithmetic on the proleptic Gregorian calendar; local days through GLib's time zone.
#include "views/search/model/DateEntryRules.hpp"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tv::DateEntryRules {

namespace {

// Days since 1970-01-01 of a civil day, and back (the well-known era algorithm).
std::int64_t daysFromCivil(CivilDay c) {
  // The year is counted from March, which puts the leap day at its very end. January and February
  // therefore belong to the year before.
  std::int64_t y = c.year - (c.month <= 2 ? 1 : 0);
  // Division rounds towards zero, so negative years are shifted to round down: year -1 gives era
  // -1, not 0. That keeps yoe within 0 to 399.
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t mp = (c.month + 9) % 12;
  // March is month 0 here, and the fraction gives the days before a month: for April, mp is 1 and
  // (153 + 2) / 5 is 31.
  std::int64_t doy = (153 * mp + 2) / 5 + c.day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 moves day 0 from 1 March of year 0 to
  // 1970-01-01. That date has era 4 and doe 135080, so 584388 + 135080 - 719468 is 0.
  return era * 146097 + doe - 719468;
}

CivilDay civilFromDays(std::int64_t z) {
  z += 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  // Leap days are taken out before dividing by 365. On the era's last day, 146096, this gives
  // 145999 / 365 = 399; without the last term it would be 400, a year too many.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return {y, m, d};
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// A run of ASCII digits of length lo…hi as a number.
std::optional<int> digits(std::string_view s, std::size_t lo, std::size_t hi) {
  // The length limit also bounds the number: the callers allow four digits at most, so v cannot
  // overflow. Signs and inner blanks fail the digit test below.
  if (s.size() < lo || s.size() > hi) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string_view trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string twoDigits(int v) {
  std::string s(2, '0');
  s[0] = static_cast<char>('0' + v / 10 % 10);
  s[1] = static_cast<char>('0' + v % 10);
  return s;
}

// The limit keeps the later cast to a 64-bit integer in range, and NaN and infinities fail the
// first test. GLib can still refuse a time that passes, so callers check its result for null.
bool usableTime(Date t) { return std::isfinite(t) && std::fabs(t) < 1e14; }

}  // namespace

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 has no days, and the test keeps the table index in bounds.
  if (month < 1 || month > 12) return 0;
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

bool valid(CivilDay d) {
  return d.year >= minYear && d.year <= maxYear && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= daysInMonth(d.year, d.month);
}

std::string format(CivilDay d) {
  std::string year(4, '0');
  // Filled from the right with leading zeros, so year 26 becomes "0026", the four digits that
  // parse demands.
  for (int i = 3, y = d.year; i >= 0; --i, y /= 10) year[static_cast<std::size_t>(i)] = static_cast<char>('0' + y % 10);
  return twoDigits(d.day) + "." + twoDigits(d.month) + "." + year;
}

std::optional<CivilDay> parse(std::string_view text) {
  std::string_view s = trimmed(text);
  std::size_t a = s.find('.');
  if (a == std::string_view::npos) return std::nullopt;
  std::size_t b = s.find('.', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  auto day = digits(s.substr(0, a), 1, 2);
  auto month = digits(s.substr(a + 1, b - a - 1), 1, 2);
  // A third full stop lands in the year part and fails there: "1.2.2026." leaves "2026.", five
  // characters long.
  auto year = digits(s.substr(b + 1), 4, 4);
  if (!day || !month || !year) return std::nullopt;
  CivilDay d{*year, *month, *day};
  if (!valid(d)) return std::nullopt;
  return d;
}

Part partAt(std::string_view text, std::size_t caret) {
  // A caret beyond the end counts as being at the end. In "07.03.2026" caret 2 is still in the day
  // and caret 3 is in the month.
  std::size_t dots = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(caret, text.size())), '.');
  if (dots == 0) return Part::day;
  if (dots == 1) return Part::month;
  return Part::year;
}

std::pair<std::size_t, std::size_t> partRange(std::string_view text, Part part) {
  std::size_t a = text.find('.');
  std::size_t b = a == std::string_view::npos ? a : text.find('.', a + 1);
  // Without a full stop the whole text is the range for every part. With just one, the year gets
  // an empty range at the end.
  if (a == std::string_view::npos) return {0, text.size()};
  if (part == Part::day) return {0, a};
  if (part == Part::month) return {a + 1, b == std::string_view::npos ? text.size() : b};
  if (b == std::string_view::npos) return {text.size(), text.size()};
  return {b + 1, text.size()};
}

CivilDay step(CivilDay d, Part part, int delta) {
  const CivilDay first{minYear, 1, 1};
  const CivilDay last{maxYear, 12, 31};
  CivilDay out = d;
  if (part == Part::day) {
    out = civilFromDays(daysFromCivil(d) + delta);
  } else if (part == Part::month) {
    // Months are counted from year 0 with January as 0. January 2026 plus one is 24313, which
    // splits into year 2026 and remainder 1, February.
    std::int64_t months = static_cast<std::int64_t>(d.year) * 12 + (d.month - 1) + delta;
    std::int64_t y = months >= 0 ? months / 12 : (months - 11) / 12;
    // The clamp makes the cast to int fit, yet leaves one year or more outside the limits, so the
    // comparisons below still see the overrun.
    out.year = static_cast<int>(std::clamp<std::int64_t>(y, -1, maxYear + 1));
    out.month = static_cast<int>(months - y * 12) + 1;
  } else {
    out.year = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(d.year) + delta, -1, maxYear + 1));
  }
  // An overrun gives the first or last day itself: 15.12.9999 plus one month is 31.12.9999. The
  // bounds come before the day is shortened, so daysInMonth sees only years in range.
  if (out < first) return first;
  if (out > last) return last;
  out.day = std::min(out.day, daysInMonth(out.year, out.month));
  return out;
}

CivilDay clampTo(CivilDay d, std::optional<CivilDay> minimum) {
  if (minimum && d < *minimum) return *minimum;
  return d;
}

CivilDay localDay(Date t) {
  if (!usableTime(t)) return {};
  // Rounding down puts -0.5 in the second before the epoch, where a plain cast would give 0. A
  // time that cannot be placed returns the default day, 1970-01-01.
  GDateTime* dt = g_date_time_new_from_unix_local(static_cast<gint64>(std::floor(t)));
  if (!dt) return {};
  CivilDay d{g_date_time_get_year(dt), g_date_time_get_month(dt), g_date_time_get_day_of_month(dt)};
  g_date_time_unref(dt);
  return d;
}

Date onDay(Date t, CivilDay d) {
  if (!usableTime(t) || !valid(d)) return t;
  double whole = std::floor(t);
  GDateTime* now = g_date_time_new_from_unix_local(static_cast<gint64>(whole));
  if (!now) return t;
  GDateTime* moved = g_date_time_new_local(d.year, d.month, d.day, g_date_time_get_hour(now),
                                           g_date_time_get_minute(now), g_date_time_get_second(now));
  g_date_time_unref(now);
  if (!moved) return t;
  // GLib was given whole seconds, so the fraction cut off above is added back: a time ending in
  // .25 keeps its .25.
  Date out = static_cast<Date>(g_date_time_to_unix(moved)) + (t - whole);
  g_date_time_unref(moved);
  return out;
}

}  // namespace tv::DateEntryRules
