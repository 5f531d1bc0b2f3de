// Recognition of the captured data request that belongs to a pending leg, by its query items.
#include <glib.h>

#include <map>

#include "engine/SAS.hpp"
#include "engine/SASText.hpp"
#include "platform/HostSettings.hpp"

namespace tv::SAS {

namespace {

using QueryMap = std::map<std::string, std::string, std::less<>>;

std::optional<std::string> unescape(std::string_view part) {
  gchar* decoded = g_uri_unescape_segment(part.data(), part.data() + part.size(), nullptr);
  if (!decoded) return std::nullopt;
  std::string out(decoded);
  g_free(decoded);
  return out;
}

// Query items of the address, names lower-cased, a later item replacing an earlier one of the same
// name. A page's own fetch reports its address as written ("/path?query"), so a relative address is
// read against the website's base. Nothing when the address or one of its escapes does not read.
std::optional<QueryMap> queryItems(std::string_view url) {
  std::string text(url);
  if (text.find('\0') != std::string::npos) return std::nullopt;
  GUri* base = g_uri_parse(HostSettings::current().siteURL.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!base) return std::nullopt;
  GUri* uri = g_uri_parse_relative(base, text.c_str(), G_URI_FLAGS_ENCODED_QUERY, nullptr);
  g_uri_unref(base);
  if (!uri) return std::nullopt;
  std::string query = g_uri_get_query(uri) ? g_uri_get_query(uri) : "";
  g_uri_unref(uri);

  QueryMap items;
  std::size_t start = 0;
  while (start <= query.size() && !query.empty()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string_view item(query.data() + start, end - start);
    std::size_t eq = item.find('=');
    auto name = unescape(item.substr(0, eq));
    auto value = eq == std::string_view::npos ? std::optional<std::string>("") : unescape(item.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    items.insert_or_assign(text::lower(*name), std::move(*value));
    start = end + 1;
  }
  return items;
}

bool legMatches(std::string_view url, std::string_view originName, std::string_view destName,
                std::string_view dayName, std::string_view origin, std::string_view dest, std::string_view outDate) {
  auto items = queryItems(url);
  if (!items || items->empty()) return false;
  auto o = items->find(originName);
  auto d = items->find(destName);
  auto day = items->find(dayName);
  if (o == items->end() || d == items->end() || day == items->end()) return false;
  if (text::upper(o->second) != text::upper(origin) || text::upper(d->second) != text::upper(dest)) return false;
  return text::numberChars(day->second) == text::numberChars(outDate);
}

}  // namespace

bool awardURLMatches(std::string_view url, std::string_view origin, std::string_view dest, std::string_view outDate) {
  return legMatches(url, "origin", "destination", "outbounddate", origin, dest, outDate);
}

bool offersURLMatches(std::string_view url, std::string_view origin, std::string_view dest,
                      std::string_view outDate) {
  return legMatches(url, "from", "to", "outdate", origin, dest, outDate);
}

}  // namespace tv::SAS
