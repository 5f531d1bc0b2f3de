// The JSON forms of the shared-hits service: one hit (`sharedHit`), a sold-out notice, and the reply
// to a fetch. Replies come from an anonymous service anyone can post to, so every member is checked.
#include "support/SharedHit.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/JsonNumber.hpp"
#include "platform/Utf8.hpp"
#include "support/BookingLink.hpp"

namespace tv::sharedhit {
namespace {

using Json = nlohmann::json;

// A hit's members sit at depth 3; values nested far deeper are skipped unread, so hostile nesting
// costs neither memory nor time.
constexpr int kMaxDepth = 32;

const Json* member(const Json& obj, const char* name) {
  auto it = obj.find(name);
  return it == obj.end() ? nullptr : &*it;
}

std::optional<std::string> text(const Json& obj, const char* name) {
  const Json* v = member(obj, name);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

// A JSON number with a whole value that fits 64 bits (4.0 counts; 4.5 and 2^63 do not).
std::optional<std::int64_t> integer(const Json& obj, const char* name) { return jsonInteger(member(obj, name)); }

// Seconds since 1970; an overflowing literal parses as infinity and counts as missing.
std::optional<double> seconds(const Json& obj, const char* name) {
  const Json* v = member(obj, name);
  if (!v || !v->is_number()) return std::nullopt;
  double d = v->get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a JSON number literal is too large for a double (as opposed to too small, which reads as 0).
bool overflows(std::string_view tok) {
  double v = 0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), v);
  if (r.ec != std::errc::result_out_of_range) return false;
  auto e = tok.find_first_of("eE");
  if (e == std::string_view::npos) return true;  // only digits: out of range means too large
  std::string_view mantissa = tok.substr(0, e), exponent = tok.substr(e + 1);
  double m = 0;
  if (std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), m).ec != std::errc()) return true;
  if (m == 0) return false;
  bool negative = !exponent.empty() && exponent.front() == '-';
  if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) exponent.remove_prefix(1);
  long long x = 0;
  if (std::from_chars(exponent.data(), exponent.data() + exponent.size(), x).ec != std::errc()) return !negative;
  return std::log10(std::fabs(m)) + static_cast<double>(negative ? -x : x) > 0;
}

// The JSON reader rejects a whole document over one number too large for a double; such a number
// reads as null instead, so only its own member falls back to the default.
std::string overflowsAsNull(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    if (inString) {
      if (c == '\\' && i + 1 < text.size()) {
        out.append(text, i, 2);
        i += 2;
        continue;
      }
      if (c == '"') inString = false;
      out += c;
      ++i;
    } else if (c == '"') {
      inString = true;
      out += c;
      ++i;
    } else if (c == '-' || isDigit(c)) {
      std::size_t j = i + 1;
      while (j < text.size() && (isDigit(text[j]) || text[j] == '.' || text[j] == 'e' || text[j] == 'E' ||
                                 text[j] == '+' || text[j] == '-'))
        ++j;
      std::string_view tok(text.data() + i, j - i);
      if (overflows(tok)) {
        out += "null";
      } else {
        out.append(tok);
      }
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace

std::int64_t idFor(std::string_view fareCabinKey) {
  // FNV-1a: stable, cheap, and spreads short keys well.
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : fareCabinKey) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return static_cast<std::int64_t>(h);
}

Json toJson(const Match& m) {
  return Json{{"key", m.key},
              {"cabin", m.cabin},
              {"route", m.route},
              {"fromCity", m.fromCity},
              {"toCity", m.toCity},
              {"depart", m.depart},
              {"arrive", m.arrive},
              {"stopsText", m.stopsText},
              {"flight", m.flight},
              {"durationMin", m.durationMinutes},
              {"seats", m.seats},
              {"points", m.points},
              {"travelDate", m.travelDate},
              {"bookingUrl", m.bookingURL},
              {"foundAt", m.foundAt}};
}

Json soldOutNotice(std::string_view key, std::string_view cabin) {
  return Json{{"key", std::string(key)}, {"cabin", std::string(cabin)}};
}

std::optional<Match> fromJson(const Json& h) {
  if (!h.is_object()) return std::nullopt;
  auto key = text(h, "key");
  auto cabin = text(h, "cabin");
  auto route = text(h, "route");
  if (!key || !cabin || !route) return std::nullopt;
  Match m;
  m.key = *key;
  m.cabin = *cabin;
  m.route = *route;
  m.id = idFor(m.fareCabinKey());
  m.searchId = 0;
  m.fromCity = text(h, "fromCity").value_or("");
  m.toCity = text(h, "toCity").value_or("");
  m.depart = text(h, "depart").value_or("");
  m.arrive = text(h, "arrive").value_or("");
  m.stopsText = text(h, "stopsText").value_or("");
  m.flight = text(h, "flight").value_or("");
  m.travelDate = text(h, "travelDate").value_or("");
  m.bookingURL = safeBookingURL(text(h, "bookingUrl").value_or(""));
  m.durationMinutes = integer(h, "durationMin").value_or(0);
  m.seats = integer(h, "seats").value_or(0);
  m.points = integer(h, "points").value_or(0);
  m.foundAt = seconds(h, "foundAt").value_or(0);
  m.soldOut = false;
  m.isCommunity = true;
  return m;
}

std::vector<Match> parseReply(std::string_view body) {
  std::string clean = overflowsAsNull(utf8::makeValid(body));
  Json root = Json::parse(
      clean, [](int depth, Json::parse_event_t, Json&) { return depth <= kMaxDepth; }, false);
  if (!root.is_object()) return {};
  const Json* hits = member(root, "hits");
  if (!hits || !hits->is_array()) return {};
  for (const auto& e : *hits) {
    if (!e.is_object()) return {};  // an array holding anything but objects counts as missing
  }
  std::vector<Match> out;
  for (const auto& e : *hits) {
    if (auto m = fromJson(e)) out.push_back(std::move(*m));
  }
  return out;
}

}  // namespace tv::sharedhit
