// Date texts on GLib's GDateTime for the local day; the display forms are pure text surgery.
#include "models/DateFmt.hpp"

#include <glib.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/NumText.hpp"
#include "platform/TextSplit.hpp"
#include "platform/Utf8.hpp"

namespace tv::DateFmt {

namespace {

// Converts between stored day texts and `Date` values, and shortens stored texts for display.
// `format` and `parse` go through GLib's local time zone and release the GDateTime they obtain.
// `compact` and `shortDate` only cut and reorder text, handing back the input when its shape does
// not fit. `ago` picks a unit by age and leaves the rounding to `wholeUnits`.
std::string padded(std::int64_t v, std::size_t width) {
  std::string s = num::toText(v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}


// Accepts ASCII digits only, so signs and blanks are refused. The length cap bounds the value: at
// most 99 for two digits, 9999 for four.
std::optional<int> digits(std::string_view s, std::size_t maxLen) {
  if (s.empty() || s.size() > maxLen) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  auto v = num::parseInt(s);
  if (!v) return std::nullopt;
  return static_cast<int>(*v);
}

// Whole number of `unit`-second steps in the past age `-s`, truncated; clamped so a damaged
// time can never overflow the conversion.
std::int64_t wholeUnits(double s, double unit) {
  // An age of 330 seconds arrives as -330; with unit 60 this gives 5.5, truncated to 5.
  double v = std::trunc(s / -unit);
  // Must come before the clamps: comparisons with NaN are false, so it would slip through both to
  // the cast.
  if (std::isnan(v)) return 0;
  // Just below the largest 64-bit integer, about 9.22e18, so the cast stays in range.
  constexpr double limit = 9.0e18;
  if (v > limit) v = limit;
  if (v < -limit) v = -limit;
  return static_cast<std::int64_t>(v);
}

}  // namespace

std::string IsoDay::format(Date d) const {
  // Times from the store or the shared-hits service may be anything; converting a double beyond the
  // 64-bit range is undefined, and GLib has no day for one beyond year 9999 anyway.
  GDateTime* dt = std::isfinite(d) && std::fabs(d) < 1e15
                      ? g_date_time_new_from_unix_local(static_cast<gint64>(std::floor(d)))
                      : nullptr;
  if (!dt) return {};
  std::string out = padded(g_date_time_get_year(dt), 4) + "-" + padded(g_date_time_get_month(dt), 2) + "-" +
                    padded(g_date_time_get_day_of_month(dt), 2);
  g_date_time_unref(dt);
  return out;
}

// The third part runs to the end of the text, so a day followed by a time is refused by the
// two-digit cap.
std::optional<Date> IsoDay::parse(std::string_view text) const {
  std::size_t a = text.find('-');
  std::size_t b = a == std::string_view::npos ? a : text.find('-', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  auto y = digits(text.substr(0, a), 4);
  auto m = digits(text.substr(a + 1, b - a - 1), 2);
  auto d = digits(text.substr(b + 1), 2);
  // The caps in `digits` make these narrowing casts lossless. The calendar check refuses days such
  // as 30 February.
  if (!y || !m || !d || *y < 1 || !g_date_valid_dmy(static_cast<GDateDay>(*d), static_cast<GDateMonth>(*m),
                                                    static_cast<GDateYear>(*y)))
    return std::nullopt;
  GDateTime* dt = g_date_time_new_local(*y, *m, *d, 0, 0, 0);
  if (!dt) return std::nullopt;
  Date out = static_cast<Date>(g_date_time_to_unix(dt));
  g_date_time_unref(dt);
  return out;
}

std::string today() { return iso.format(dateNow()); }

std::string compact(std::string_view text) {
  const std::string valid = utf8::makeValid(text);
  // Sixteen characters is the length of "2025-03-14T07:45", the least that holds both day and
  // time.
  if (utf8::length(valid) < 16) return std::string(text);
  std::string t = valid;
  for (char& c : t)
    if (c == 'T') c = ' ';
  const std::string day = utf8::prefix(t, 10);
  // Skips eleven characters, the day and its separator, by their byte length, leaving "07:45:00"
  // in the usual form.
  const std::string afterSep = t.substr(utf8::prefix(t, 11).size());
  const std::string time = utf8::prefix(afterSep, 5);
  auto parts = splitNonEmpty(day, '-');
  if (parts.size() != 3) return std::string(text);
  return parts[2] + "." + parts[1] + " " + time;
}

std::string shortDate(std::string_view text) {
  auto parts = splitNonEmpty(text, '-');
  if (parts.size() != 3) return std::string(text);
  const std::string year = utf8::makeValid(parts[0]);
  const std::size_t n = utf8::length(year);
  // Keeps the last two characters: "2025" loses its prefix "20" and leaves "25". The length test
  // also keeps `n - 2` from wrapping below zero.
  const std::string yy = n <= 2 ? year : year.substr(utf8::prefix(year, n - 2).size());
  return parts[2] + "." + parts[1] + "." + yy;
}

std::string ago(std::optional<Date> date, Date now) {
  if (!date) return "ikke sjekket enda";
  // Negative for a past time. The limits are strict, so exactly 60 seconds reads "1 min siden",
  // and a time in the future reads "akkurat nå".
  const double s = *date - now;
  if (s > -60) return "akkurat nå";
  if (s > -3600) return num::toText(wholeUnits(s, 60)) + " min siden";
  if (s > -86400) return num::toText(wholeUnits(s, 3600)) + " t siden";
  return num::toText(wholeUnits(s, 86400)) + " d siden";
}

}  // namespace tv::DateFmt
