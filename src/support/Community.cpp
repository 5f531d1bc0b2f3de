// Community: the client of the anonymous shared-hits service: fetches the hits others shared for
// the watched routes and reports this user's new and sold-out hits.
#include "support/Community.hpp"

#include <optional>

#include <glib.h>
#include <nlohmann/json.hpp>

#include "models/TLLog.hpp"
#include "platform/HostSettings.hpp"
#include "platform/NumText.hpp"
#include "store/Settings.hpp"
#include "support/HttpClient.hpp"
#include "support/SharedHit.hpp"

namespace tv {
namespace {

constexpr std::size_t kMaxRoutes = 60;

std::chrono::milliseconds& deadline() {
  static std::chrono::milliseconds d{10000};
  return d;
}

bool& noAddressNoted() {
  static bool noted = false;
  return noted;
}

// The service address for `servicePath` ("v1/hits"): the base's path with exactly one "/" before
// the service path, and `query` as the only query. None when sharing is off or the base (the
// stored "community_url", else TARVOLIND_COMMUNITY_URL) is no http(s) address with a host. There
// is no built-in service: with neither set, nothing is ever sent, and the log says so once.
std::optional<std::string> serviceURL(const char* servicePath, const char* query = nullptr) {
  if (!settings::shareHits()) return std::nullopt;
  auto stored = settings::communityURL();
  if (!stored && HostSettings::current().communityURL.empty()) {
    if (!std::exchange(noAddressNoted(), true))
      TLLog::note("delte treff: ingen tjenesteadresse satt (" + std::string(settings::kCommunityURL) +
                  " eller TARVOLIND_COMMUNITY_URL) — deler og henter ingenting");
    return std::nullopt;
  }
  std::string base = stored.value_or(HostSettings::current().communityURL);
  GUri* uri = g_uri_parse(base.c_str(), G_URI_FLAGS_ENCODED, nullptr);
  if (!uri) return std::nullopt;
  std::optional<std::string> out;
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  if (scheme && host && *host && (g_ascii_strcasecmp(scheme, "https") == 0 || g_ascii_strcasecmp(scheme, "http") == 0)) {
    std::string path = g_uri_get_path(uri);
    while (!path.empty() && path.back() == '/') path.pop_back();
    path += "/";
    path += servicePath;
    GUri* full = g_uri_build(G_URI_FLAGS_ENCODED, scheme, g_uri_get_userinfo(uri), host, g_uri_get_port(uri),
                             path.c_str(), query, nullptr);
    gchar* text = g_uri_to_string(full);
    out = text;
    g_free(text);
    g_uri_unref(full);
  }
  g_uri_unref(uri);
  return out;
}

// "routes=" and the keys joined by ",", each percent-encoded as a query value.
std::string routesQuery(const std::vector<std::string>& routes) {
  std::string joined;
  for (std::size_t i = 0; i < routes.size() && i < kMaxRoutes; ++i) {
    if (i) joined += ",";
    gchar* escaped = g_uri_escape_string(routes[i].c_str(), nullptr, FALSE);
    joined += escaped;
    g_free(escaped);
  }
  return "routes=" + joined;
}

// A body that cannot be written as JSON (text that is not UTF-8) is not sent.
std::optional<std::string> jsonText(const nlohmann::json& body) {
  try {
    return body.dump();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

Task<void> post(std::string url, nlohmann::json body) {
  auto text = jsonText(body);
  if (!text) co_return;
  http::Request r;
  r.method = "POST";
  r.url = std::move(url);
  r.body = std::move(*text);
  r.contentType = "application/json";
  r.deadline = deadline();
  r.readBody = false;
  co_await http::send(std::move(r));  // the reply, its status and any failure are ignored
}

}  // namespace

Task<std::vector<Match>> Community::fetchHits(std::vector<std::string> routes) {
  if (!settings::shareHits() || routes.empty()) co_return std::vector<Match>{};
  std::string query = routesQuery(routes);
  auto url = serviceURL("v1/hits", query.c_str());
  if (!url) co_return std::vector<Match>{};
  http::Request r;
  r.url = std::move(*url);
  r.deadline = deadline();
  auto reply = co_await http::send(std::move(r));
  if (!reply || reply->status != 200) co_return std::vector<Match>{};
  auto parsed = sharedhit::parseReply(reply->body, dateNow());
  if (parsed.tooLong > 0)
    TLLog::note("delte treff: " + num::toText(static_cast<std::int64_t>(parsed.tooLong)) +
                " treff med tekst over " + num::toText(static_cast<std::int64_t>(sharedhit::kMaxTextBytes)) +
                " byte ble droppet");
  if (parsed.overLimit > 0)
    TLLog::note("delte treff: tok de foerste " + num::toText(static_cast<std::int64_t>(sharedhit::kMaxHitsPerReply)) +
                " treff av svaret, " + num::toText(static_cast<std::int64_t>(parsed.overLimit)) + " ble droppet");
  co_return std::move(parsed.hits);
}

Task<void> Community::report(std::vector<Match> hits) {
  auto url = serviceURL("v1/hits");
  if (!url || hits.empty()) co_return;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& m : hits) {
    if (!m.soldOut) list.push_back(sharedhit::toJson(m));
  }
  if (list.empty()) co_return;
  // Built outside the co_await: GCC 12 cannot keep an initializer list across a suspension.
  nlohmann::json body = nlohmann::json::object();
  body["hits"] = std::move(list);
  co_await post(std::move(*url), std::move(body));
}

Task<void> Community::reportSoldOut(std::string key, std::set<std::string> cabins) {
  auto url = serviceURL("v1/soldout");
  if (!url || cabins.empty()) co_return;
  for (const auto& cabin : cabins) {
    nlohmann::json notice = sharedhit::soldOutNotice(key, cabin);
    co_await post(*url, std::move(notice));
  }
}

void Community::setDeadlineForTesting(std::chrono::milliseconds d) { deadline() = d; }

void Community::forgetLogNotesForTesting() { noAddressNoted() = false; }

}  // namespace tv
