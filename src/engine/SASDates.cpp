// Day windows, the website's date-time texts and travel times.
#include <glib.h>

#include <limits>

#include "engine/SAS.hpp"
#include "engine/SASTime.hpp"
#include "models/DateFmt.hpp"
#include "platform/NumText.hpp"

namespace tv::SAS {

namespace {

// The calendar day of a "yyyy-MM-dd" text that DateFmt::iso accepts; nothing otherwise.
std::optional<GDate> readDay(std::string_view text) {
  if (text.empty()) return std::nullopt;
  auto midnight = DateFmt::iso.parse(text);
  if (!midnight) return std::nullopt;
  GDateTime* dt = g_date_time_new_from_unix_local(static_cast<gint64>(*midnight));
  if (!dt) return std::nullopt;
  GDate day;
  // A GDate on the stack starts with undefined contents and has to be cleared before it is set.
  g_date_clear(&day, 1);
  g_date_set_dmy(&day, static_cast<GDateDay>(g_date_time_get_day_of_month(dt)),
                 static_cast<GDateMonth>(g_date_time_get_month(dt)), static_cast<GDateYear>(g_date_time_get_year(dt)));
  // Released before the validity check, so neither return path leaks it.
  g_date_time_unref(dt);
  if (!g_date_valid(&day)) return std::nullopt;
  return day;
}

// Zeros are only added, never cut: 3 at width 2 gives "03", and a longer number keeps its digits.
std::string padded(std::int64_t v, std::size_t width) {
  std::string s = num::toText(v);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

std::string compactDay(const GDate& d) {
  return padded(g_date_get_year(&d), 4) + padded(g_date_get_month(&d), 2) + padded(g_date_get_day(&d), 2);
}

// A whole decimal number: digits with an optional sign and nothing around them. `fits` is false for
// one too large for 64 bits.
struct Piece {
  // `number` true without a `value` means a number too large to hold. It still takes its place in
  // connectionMinutes, so the text gives 0 instead of letting a later number move up.
  bool number = false;
  std::optional<std::int64_t> value;
};

Piece readPiece(std::string_view p) {
  std::string_view digits = p;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty()) return {};
  for (char c : digits)
    if (c < '0' || c > '9') return {};
  // Only a plus is dropped here; a minus stays in the text handed to num::parseInt.
  if (!p.empty() && p.front() == '+') p.remove_prefix(1);
  return {true, num::parseInt(p)};
}

// Takes the first two numbers between colons as hours and minutes, so "2:35" gives 155. Empty
// pieces and pieces that are no number are passed over, and whatever follows the second number is
// ignored.
std::int64_t connectionMinutes(std::string_view connection) {
  std::vector<Piece> numbers;
  std::size_t start = 0;
  while (start <= connection.size() && numbers.size() < 2) {
    std::size_t end = connection.find(':', start);
    if (end == std::string_view::npos) end = connection.size();
    if (end > start) {
      Piece piece = readPiece(connection.substr(start, end - start));
      if (piece.number) numbers.push_back(piece);
    }
    start = end + 1;
  }
  if (numbers.size() < 2 || !numbers[0].value || !numbers[1].value) return 0;
  std::int64_t hours = *numbers[0].value, minutes = *numbers[1].value, total = 0;
  // Very large hours could overflow the product or the sum; either case counts as no duration.
  if (__builtin_mul_overflow(hours, std::int64_t{60}, &total) || __builtin_add_overflow(total, minutes, &total))
    return 0;
  // The limit lies just under two days: "47:59" gives 2879, while "48:00" gives 0.
  return total >= 1 && total <= 2879 ? total : 0;
}

}  // namespace

std::vector<std::string> expandDates(std::string_view from, std::string_view to, std::int64_t cap) {
  std::vector<std::string> days;
  auto first = readDay(from);
  if (!first || cap <= 0) return days;
  GDate last = *first;
  // The end is taken over only when it reads and lies after the first day; otherwise `last` stays
  // on the first day and the loop writes one.
  if (auto end = readDay(to); end && g_date_compare(&*end, &*first) > 0) last = *end;
  GDate day = *first;
  // From 2025-02-27 to 2025-03-02 with a cap of 3, this writes 20250227, 20250228 and 20250301.
  while (g_date_compare(&day, &last) <= 0 && static_cast<std::int64_t>(days.size()) < cap) {
    days.push_back(compactDay(day));
    // The day form has four digits of year: past 9999-12-31 no following day can be written.
    if (g_date_get_year(&day) == 9999 && g_date_get_month(&day) == G_DATE_DECEMBER && g_date_get_day(&day) == 31)
      break;
    g_date_add_days(&day, 1);
  }
  return days;
}

std::optional<Date> IsoReader::parse(std::string_view text) const {
  auto instant = readInstant(text);
  if (!instant) return std::nullopt;
  return static_cast<Date>(instant->seconds) + static_cast<Date>(instant->nanos) / 1e9;
}

// The connection text is used not only when an instant is missing or unreadable, but also when the
// two give a value out of range, such as an end before the start.
std::int64_t durationMinutes(std::optional<std::string_view> startGmt, std::optional<std::string_view> endGmt,
                             std::optional<std::string_view> connection) {
  if (startGmt && endGmt) {
    auto start = readInstant(*startGmt);
    auto end = readInstant(*endGmt);
    if (start && end) {
      // Whole seconds decide: the fraction only matters below zero, which is out of range anyway.
      std::int64_t seconds = end->seconds - start->seconds;
      // Borrows a second when the end's fraction is smaller: from 10.9 s to 70.1 s is 59 whole
      // seconds, hence 0 minutes, and the connection text decides.
      if (end->nanos < start->nanos) --seconds;
      std::int64_t minutes = seconds / 60;
      if (seconds >= 0 && minutes >= 1 && minutes <= 2879) return minutes;
    }
  }
  if (!connection) return 0;
  return connectionMinutes(*connection);
}

}  // namespace tv::SAS
