// A strict hand-written reader: the parsers call it for every flight, and GLib's ISO 8601 reader
// accepts texts without a fraction or a zone, which the website's form never omits.
#include "engine/SASTime.hpp"

namespace tv::SAS {

namespace {

struct Cursor {
  std::string_view s;
  std::size_t i = 0;

  bool number(std::size_t digits, int& out) {
    if (i + digits > s.size()) return false;
    int v = 0;
    for (std::size_t k = 0; k < digits; ++k) {
      char c = s[i + k];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    i += digits;
    out = v;
    return true;
  }
  bool literal(char c) {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
  }
};

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<Instant> readInstant(std::string_view text) {
  Cursor c{text};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!c.number(4, year) || !c.literal('-') || !c.number(2, month) || !c.literal('-') || !c.number(2, day) ||
      !c.literal('T') || !c.number(2, hour) || !c.literal(':') || !c.number(2, minute) || !c.literal(':') ||
      !c.number(2, second) || !c.literal('.'))
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59)
    return std::nullopt;

  std::int32_t nanos = 0;
  std::size_t fractionDigits = 0;
  while (c.i < text.size() && text[c.i] >= '0' && text[c.i] <= '9') {
    if (fractionDigits < 9) nanos = nanos * 10 + (text[c.i] - '0');
    ++fractionDigits;
    ++c.i;
  }
  if (fractionDigits == 0) return std::nullopt;
  for (std::size_t k = fractionDigits; k < 9; ++k) nanos *= 10;

  std::int64_t offset = 0;
  if (c.literal('Z')) {
    offset = 0;
  } else if (c.i < text.size() && (text[c.i] == '+' || text[c.i] == '-')) {
    int sign = text[c.i] == '-' ? -1 : 1;
    ++c.i;
    int oh = 0, om = 0;
    if (!c.number(2, oh) || !c.literal(':') || !c.number(2, om) || oh > 23 || om > 59) return std::nullopt;
    offset = sign * (oh * 3600 + om * 60);
  } else {
    return std::nullopt;
  }
  if (c.i != text.size()) return std::nullopt;

  std::int64_t seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
  return Instant{seconds, nanos};
}

}  // namespace tv::SAS
