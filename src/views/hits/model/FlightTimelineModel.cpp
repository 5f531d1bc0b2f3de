// The timeline's texts, cut from the display texts by blanks, dots and dashes.
#include "views/hits/model/FlightTimelineModel.hpp"

#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/NumText.hpp"
#include "platform/TextSplit.hpp"

namespace tv::FlightTimeline {

namespace {

// An integer with an optional sign and digits only, nothing else around it.
std::optional<long long> wholeNumber(std::string_view s) {
  std::string_view digits = s;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  // Empty text or a lone sign stops here, so `s[0]` below is only read when there is a character
  // to read.
  if (digits.empty()) return std::nullopt;
  // This also catches a second sign: once its plus is dropped, "+-5" would reach from_chars as
  // "-5" and parse.
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  long long v = 0;
  // from_chars takes a '-' but not a '+'.
  std::string_view parsed = s[0] == '+' ? digits : s;
  auto [end, err] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), v);
  // A run of digits too long for `long long` sets `err`, so it gives none rather than a clipped
  // number.
  if (err != std::errc() || end != parsed.data() + parsed.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string timePart(std::string_view text) {
  auto pieces = splitNonEmpty(text, ' ');
  return pieces.size() == 2 ? pieces[1] : std::string(text);
}

// Must test the same piece count as `timePart`; otherwise part of a text could show on both lines
// of an end, or on neither.
std::string datePart(std::string_view text) {
  auto pieces = splitNonEmpty(text, ' ');
  return pieces.size() == 2 ? pieces[0] : std::string();
}

std::string legFrom(const Match& m) {
  auto codes = splitNonEmpty(m.route, '-');
  return codes.empty() ? std::string() : codes.front();
}

std::string legTo(const Match& m) {
  auto codes = splitNonEmpty(m.route, '-');
  return codes.empty() ? std::string() : codes.back();
}

std::optional<DayMonth> dayMonth(std::string_view text) {
  auto pieces = splitNonEmpty(text, ' ');
  if (pieces.empty()) return std::nullopt;
  auto parts = splitNonEmpty(pieces.front(), '.');
  if (parts.size() != 2) return std::nullopt;
  auto day = wholeNumber(parts[0]);
  auto month = wholeNumber(parts[1]);
  if (!day || !month) return std::nullopt;
  // The numbers are not range-checked, and leading zeros vanish: "07.03" and "7.3" both give {7,
  // 3}.
  return DayMonth{*day, *month};
}

int plusDays(const Match& m) {
  auto from = dayMonth(m.depart);
  auto to = dayMonth(m.arrive);
  // "31.12 23:10" to "01.01 07:05" compares {31, 12} with {1, 1} and gives 1. An end without a
  // readable day gives 0.
  return from && to && *from != *to ? 1 : 0;
}

std::string markerText(int plusDays) {
  return plusDays >= 1 ? "+" + num::toText(static_cast<std::int64_t>(plusDays)) : std::string();
}

std::string middleText(const Match& m) {
  auto duration = m.durationText();
  return duration ? *duration + " · " + m.stopsText : m.stopsText;
}

Content content(const Match& m) {
  // Filled by position in the field order of `Content`; two swapped texts would still compile.
  return {timePart(m.depart), legFrom(m) + " · " + datePart(m.depart), middleText(m),
          timePart(m.arrive), legTo(m) + " · " + datePart(m.arrive), plusDays(m)};
}

}  // namespace tv::FlightTimeline
