// The JSON forms of the shared-hits service: one hit (`sharedHit`), a sold-out notice, and the reply
// to a fetch. Replies come from an anonymous service anyone can post to, so every member is checked.
#include "support/SharedHit.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "models/DateFmt.hpp"
#include "platform/JsonNumber.hpp"
#include "platform/Utf8.hpp"
#include "support/BookingLink.hpp"

namespace tv::sharedhit {
namespace {

using Json = nlohmann::json;

// A hit's members sit at depth 3; values nested far deeper are skipped unread, so hostile nesting
// costs neither memory nor time.
constexpr int kMaxDepth = 32;
// A clock a little ahead of ours is no reason to drop a hit; a time found further ahead would stay
// "fresh" for ever.
constexpr double kFutureSlackSeconds = 300;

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

// The members whose texts a hit keeps.
constexpr const char* kKeptTexts[] = {"key",  "cabin",  "route",     "fromCity",   "toCity",    "depart",
                                      "arrive", "stopsText", "flight", "travelDate", "bookingUrl"};

bool keepsOverlongText(const Json& h) {
  for (const char* name : kKeptTexts) {
    const Json* v = member(h, name);
    if (v && v->is_string() && v->get_ref<const std::string&>().size() > kMaxTextBytes) return true;
  }
  return false;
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

// Builds one value from the reader's events, skipping every value nested more than `maxDepth`
// levels below it (a member so deep is absent).
class BoundedBuilder {
public:
  BoundedBuilder(Json& root, int maxDepth) : root_(root), maxDepth_(maxDepth) {}

  void value(Json v) {
    if (skipping_ == 0 && !tooDeep()) place(std::move(v));
  }
  void open(Json container) {
    if (skipping_ > 0 || tooDeep()) {
      ++skipping_;
    } else {
      stack_.push_back(place(std::move(container)));
    }
  }
  void close() {
    if (skipping_ > 0) {
      --skipping_;
    } else if (!stack_.empty()) {
      stack_.pop_back();
    }
  }
  void key(std::string k) {
    if (skipping_ == 0) key_ = std::move(k);
  }

private:
  // Where a value at the current place goes.
  Json* place(Json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    Json& slot = parent[key_];  // a repeated member: the last one wins, as in a parsed document
    slot = std::move(v);
    return &slot;
  }
  bool tooDeep() const { return static_cast<int>(stack_.size()) > maxDepth_; }

  Json& root_;
  int maxDepth_;
  std::vector<Json*> stack_;  // the open containers; only the innermost one grows
  std::string key_;
  int skipping_ = 0;
};

bool plausible(const Match& m, Date now);

// Reads a reply as a stream: only the elements of the root's "hits" array are built, one at a time,
// and each becomes a hit (or nothing) as soon as it ends. Time and memory stay linear in the reply
// (the reader's own depth callback searches the whole enclosing array each time an object ends, so
// a reply of many small hits took time that grows with the square of its length).
class ReplyReader : public nlohmann::json_sax<Json> {
public:
  explicit ReplyReader(Date now) : now_(now) {}

  // The hits, or none when the reply is not an object with a "hits" array of objects only.
  ParsedReply take() {
    if (!rootIsObject_ || !hitsFound_ || hitsBad_) return {};
    return std::move(reply_);
  }

  bool null() override { return scalar(Json(nullptr)); }
  bool boolean(bool v) override { return scalar(Json(v)); }
  bool number_integer(number_integer_t v) override { return scalar(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return scalar(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return scalar(Json(v)); }
  bool string(string_t& v) override { return scalar(Json(std::move(v))); }
  bool binary(binary_t&) override { return scalar(Json(nullptr)); }

  bool start_object(std::size_t) override {
    if (element_) {
      element_->open(Json::object());
    } else if (depth_ == 0) {
      rootIsObject_ = true;
    } else if (depth_ == 1 && hitsValueNext_) {
      hitsAreNot();
    } else if (depth_ == 2 && inHits_) {
      elementRoot_ = Json();
      element_.emplace(elementRoot_, kMaxDepth - 2);
      element_->open(Json::object());
    }
    hitsValueNext_ = false;
    ++depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (element_) {
      element_->open(Json::array());
    } else if (depth_ == 1 && hitsValueNext_) {
      inHits_ = true;
      hitsFound_ = true;
      hitsBad_ = false;  // a repeated "hits" member: the last one counts
      reply_ = {};
    } else if (depth_ == 2 && inHits_) {
      hitsBad_ = true;  // an element that is not an object
    }
    hitsValueNext_ = false;
    ++depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (element_) {
      element_->key(std::move(k));
    } else if (depth_ == 1) {
      hitsValueNext_ = k == "hits";
    }
    return true;
  }
  bool end_object() override {
    --depth_;
    if (element_) {
      element_->close();
      if (depth_ == 2) finishElement();
    }
    return true;
  }
  bool end_array() override {
    --depth_;
    if (element_) {
      element_->close();
    } else if (depth_ == 1 && inHits_) {
      inHits_ = false;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
  bool scalar(Json v) {
    if (element_) {
      element_->value(std::move(v));
    } else if (depth_ == 1 && hitsValueNext_) {
      hitsAreNot();
    } else if (depth_ == 2 && inHits_) {
      hitsBad_ = true;  // an element that is not an object
    }
    hitsValueNext_ = false;
    return true;
  }
  void hitsAreNot() {
    hitsFound_ = true;
    hitsBad_ = true;
  }
  void finishElement() {
    auto m = fromJson(elementRoot_);
    if (!m && elementRoot_.is_object() && keepsOverlongText(elementRoot_)) ++reply_.tooLong;
    element_.reset();
    elementRoot_ = Json();
    if (!m || !plausible(*m, now_)) return;
    if (reply_.hits.size() < kMaxHitsPerReply) {
      reply_.hits.push_back(std::move(*m));
    } else {
      ++reply_.overLimit;
    }
  }

  Date now_;
  int depth_ = 0;  // open containers
  bool rootIsObject_ = false;
  bool hitsValueNext_ = false;  // the root member read next is "hits"
  bool inHits_ = false;
  bool hitsFound_ = false;
  bool hitsBad_ = false;
  Json elementRoot_;
  std::optional<BoundedBuilder> element_;
  ParsedReply reply_;
};

// A travel day that is a real calendar day in the stored form, and a time found not far ahead.
bool plausible(const Match& m, Date now) {
  const std::string& d = m.travelDate;
  bool realDay = d.size() == 10 && d[4] == '-' && d[7] == '-' && DateFmt::iso.parse(d).has_value();
  return realDay && m.foundAt <= now + kFutureSlackSeconds;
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
  if (!h.is_object() || keepsOverlongText(h)) return std::nullopt;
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

ParsedReply parseReply(std::string_view body, Date now) {
  std::string clean = overflowsAsNull(utf8::makeValid(body));
  ReplyReader reader(now);
  if (!Json::sax_parse(clean, &reader)) return {};
  return reader.take();
}

}  // namespace tv::sharedhit
