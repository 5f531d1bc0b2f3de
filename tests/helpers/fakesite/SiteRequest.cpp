// Reading back the recorded requests: headers, query items, form fields and cookies.
#include "SiteRequest.hpp"

#include <cctype>

namespace tv::test {

namespace {

// Decodes what a recorded request carries at the moment it is asked, from the stored query, body
// and headers; nothing decoded is kept. param and field run decodeForm and take the first match
// through lookup, and cookie does the same with parseCookieHeader. hexValue and unescape handle
// the percent escapes, with -1 marking a character that is no hex digit.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // In urlencoded text a plus stands for a blank; a literal plus arrives as %2B.
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, a slash. Skipping both digits means a decoded percent sign
      // is not decoded a second time.
      out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts keep tolower defined for bytes above 127 where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<std::string> lookup(const std::vector<std::pair<std::string, std::string>>& items,
                                  std::string_view name) {
  for (const auto& [k, v] : items) {
    if (k == name) return v;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> decodeForm(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!text.empty()) {
    size_t amp = text.find('&');
    std::string_view item = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
    // "a=1&&b" yields ("a", "1") and ("b", ""): empty items are dropped, and a name without '='
    // gets an empty value.
    if (item.empty()) continue;
    size_t eq = item.find('=');
    if (eq == std::string_view::npos) {
      out.emplace_back(unescape(item), "");
    } else {
      // Splits first and unescapes after, so %26 and %3D stay part of a value.
      out.emplace_back(unescape(item.substr(0, eq)), unescape(item.substr(eq + 1)));
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> parseCookieHeader(std::string_view header) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!header.empty()) {
    size_t semi = header.find(';');
    std::string_view item = trim(header.substr(0, semi));
    header = semi == std::string_view::npos ? std::string_view{} : header.substr(semi + 1);
    size_t eq = item.find('=');
    if (item.empty() || eq == std::string_view::npos) continue;
    // Only the first '=' splits, so a value such as "x=y" survives whole; unlike form items,
    // cookies are not unescaped.
    out.emplace_back(std::string(trim(item.substr(0, eq))), std::string(trim(item.substr(eq + 1))));
  }
  return out;
}

std::string SiteRequest::header(std::string_view name) const {
  for (const auto& [k, v] : headers) {
    if (sameName(k, name)) return v;
  }
  return {};
}

std::optional<std::string> SiteRequest::param(std::string_view name) const {
  return lookup(decodeForm(query), name);
}

std::optional<std::string> SiteRequest::field(std::string_view name) const {
  return lookup(decodeForm(body), name);
}

std::optional<std::string> SiteRequest::cookie(std::string_view name) const {
  // A request may carry several Cookie headers; each is searched.
  for (const auto& [k, v] : headers) {
    if (!sameName(k, "Cookie")) continue;
    // The cookie's own name is compared exactly, unlike the header's.
    if (auto c = lookup(parseCookieHeader(v), name)) return c;
  }
  return std::nullopt;
}

}  // namespace tv::test
