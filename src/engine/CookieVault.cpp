// The vault blob in JSON, and the selection rules of restore, snapshot, prune and summary.
#include "engine/CookieVault.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/SAS.hpp"
#include "models/TLLog.hpp"
#include "platform/HostRules.hpp"

namespace tv::cookieVault {

namespace {

using nlohmann::json;

const char* sameSiteText(SameSite s) {
  switch (s) {
    case SameSite::lax: return "lax";
    case SameSite::strict: return "strict";
    case SameSite::none: break;
  }
  return "none";
}

std::optional<SameSite> sameSiteOf(const std::string& s) {
  if (s == "none") return SameSite::none;
  if (s == "lax") return SameSite::lax;
  if (s == "strict") return SameSite::strict;
  return std::nullopt;
}

bool text(const json& o, const char* key, std::string& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

std::optional<StoredCookie> readOne(const json& o) {
  if (!o.is_object()) return std::nullopt;
  StoredCookie c;
  if (!text(o, "name", c.name) || !text(o, "value", c.value) || !text(o, "domain", c.domain) ||
      !text(o, "path", c.path))
    return std::nullopt;
  auto secure = o.find("secure");
  if (secure == o.end() || !secure->is_boolean()) return std::nullopt;
  c.secure = secure->get<bool>();
  // A null expiry is no expiry: the record is a session cookie, as when the member is absent.
  if (auto e = o.find("expires"); e != o.end() && !e->is_null()) {
    if (!e->is_number()) return std::nullopt;
    c.expires = e->get<double>() + kVaultEpoch;
  }
  if (auto h = o.find("httpOnly"); h != o.end()) {
    if (!h->is_boolean()) return std::nullopt;
    c.httpOnly = h->get<bool>();
  }
  if (auto s = o.find("sameSite"); s != o.end()) {
    auto policy = s->is_string() ? sameSiteOf(s->get<std::string>()) : std::nullopt;
    if (!policy) return std::nullopt;
    c.sameSite = *policy;
  }
  return c;
}

}  // namespace

std::optional<std::string> encode(const std::vector<StoredCookie>& cookies) {
  json array = json::array();
  for (const auto& c : cookies) {
    json o = {{"name", c.name},     {"value", c.value},       {"domain", c.domain},
              {"path", c.path},     {"secure", c.secure},     {"httpOnly", c.httpOnly},
              {"sameSite", sameSiteText(c.sameSite)}};
    if (c.expires) o["expires"] = *c.expires - kVaultEpoch;
    array.push_back(std::move(o));
  }
  try {
    return array.dump();
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::optional<std::vector<StoredCookie>> decode(std::string_view blob) {
  json doc = json::parse(blob, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
  std::vector<StoredCookie> out;
  for (const auto& o : doc) {
    auto c = readOne(o);
    if (!c) return std::nullopt;
    out.push_back(std::move(*c));
  }
  return out;
}

std::vector<StoredCookie> toRestore(const std::vector<StoredCookie>& records, const std::vector<Cookie>& live,
                                    Date now) {
  std::vector<StoredCookie> out;
  for (const auto& r : records) {
    if (!formsCookie(r)) continue;
    if (r.expires && *r.expires < now) continue;
    auto same = std::find_if(live.begin(), live.end(),
                             [&](const Cookie& l) { return l.name == r.name && l.domain == r.domain; });
    if (same == live.end() || (r.expires && same->expires && *r.expires > *same->expires)) out.push_back(r);
  }
  return out;
}

std::vector<StoredCookie> toKeep(const std::vector<Cookie>& live, std::string_view siteDomain,
                                 std::string_view signInDomain) {
  std::vector<StoredCookie> out;
  for (const auto& c : live) {
    std::string d = hostRules::lowerAscii(c.domain);
    bool ours = d.find(siteDomain) != std::string::npos || d.find(signInDomain) != std::string::npos;
    if (ours && !SAS::isPrunableCookie(c.name, c.domain)) out.push_back(c);
  }
  return out;
}

std::vector<Cookie> toPrune(const std::vector<Cookie>& live) {
  std::vector<Cookie> out;
  for (const auto& c : live)
    if (SAS::isPrunableCookie(c.name, c.domain)) out.push_back(c);
  return out;
}

std::string summary(const std::vector<Cookie>& live, std::string_view signInDomain) {
  std::vector<std::string> entries;
  for (const auto& c : live) {
    if (hostRules::lowerAscii(c.domain).find(signInDomain) == std::string::npos) continue;
    entries.push_back(c.expires ? c.name + "→" + TLLog::stamp(*c.expires) : c.name + "(økt)");
  }
  if (entries.empty()) return "INGEN " + std::string(signInDomain) + "-cookies";
  std::sort(entries.begin(), entries.end());
  std::string out;
  for (const auto& e : entries) {
    if (!out.empty()) out += ' ';
    out += e;
  }
  return out;
}

}  // namespace tv::cookieVault
