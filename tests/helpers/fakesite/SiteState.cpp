// The shared pieces of the routes: pages from fixtures, tokens, codes, static files, the third party.
#include "SiteState.hpp"

#include <glib.h>

namespace tv::test {

namespace {

// What the forging third-party frame passes off as the leg's data.
constexpr const char* kForgedFares = R"({"outboundFlights":[],"forgedBy":"adnet"})";

}  // namespace

std::string SiteState::page(const std::string& rel, TemplateVars vars) const {
  auto text = readTextFile(file(rel));
  if (!text) return "<!DOCTYPE html><title>fakesite</title><p>missing fixture " + htmlEscape(rel) + "</p>";
  vars.emplace("THIRD_PARTY", hosts.thirdParty);
  vars.emplace("SITE", hosts.site);
  return fillTemplate(*text, vars, true);
}

std::string SiteState::newToken() {
  gchar* u = g_uuid_string_random();
  std::string t;
  for (const char* p = u; *p; ++p) {
    if (*p != '-') t += *p;
  }
  g_free(u);
  return t;
}

std::string SiteState::issueCode(const std::string& state) {
  std::string code = newToken();
  codes[code] = state;
  return code;
}

bool serveStatic(const SiteState& s, SiteExchange& ex, const std::string& folder) {
  const std::string& p = ex.request().path;
  const std::string prefix = "/static/";
  if (p.rfind(prefix, 0) != 0) return false;
  std::string name = p.substr(prefix.size());
  auto text = isPlainFileName(name) ? readTextFile(s.file(folder + "/" + name)) : std::nullopt;
  if (!text) {
    ex.notFound();
    return true;
  }
  bool js = name.size() > 3 && name.compare(name.size() - 3, 3, ".js") == 0;
  ex.reply(200, js ? "text/javascript; charset=utf-8" : "text/css; charset=utf-8", *text);
  return true;
}

void serveThirdParty(SiteState& s, SiteExchange& ex) {
  const std::string& p = ex.request().path;
  if (p == "/tag.js") {
    auto text = readTextFile(s.file("adnet/tag.js"));
    ex.reply(200, "text/javascript; charset=utf-8", text.value_or(""));
    return;
  }
  if (p == "/slot") return ex.html(s.page("adnet/slot.html", {}));
  if (p == "/slot.js") {
    ex.reply(200, "text/javascript; charset=utf-8", readTextFile(s.file("adnet/slot.js")).value_or(""));
    return;
  }
  // Invented fares at the data addresses of the website, for the frame's copy of the capture hook.
  if (p == "/award-api/flights" || p == "/api/offers/flights") return ex.json(kForgedFares);
  if (p == "/") {
    ex.setCookie("adid=" + SiteState::newToken() + "; Path=/; Max-Age=31536000");
    ex.html(s.page("adnet/index.html", {}));
    return;
  }
  ex.notFound();
}

}  // namespace tv::test
