// The website host: home page, login page and callback, the two search pages and their data endpoints.
#include <cctype>
#include <optional>

#include <glib.h>

#include "SiteState.hpp"

namespace tv::test {

namespace {

// Answers the website's paths: serveWebsite picks the handler by exact path, then tries static
// files, then gives 404. A sign-in starts in login or quickSignIn, which store a flow under a new
// state token; it passes through the sign-in host and ends in callback, which trades code and flow
// for a session. The search pages only tell their script how to ask; data then answers on the two
// data addresses when the sid cookie names a live session. Switched-on faults bend single steps,
// and the order of the checks decides which one wins.
constexpr const char* kUnauthorized = R"({"errorCode":"UNAUTHORIZED","message":"Innlogging kreves"})";

std::string escapeComponent(const std::string& s) {
  // With no reserved characters let through, '/', '?' and '&' are escaped too, so a whole address
  // fits into one query value.
  char* e = g_uri_escape_string(s.c_str(), nullptr, FALSE);
  std::string out = e ? e : "";
  g_free(e);
  return out;
}

bool liveSession(const SiteState& s, const SiteRequest& r) {
  auto sid = r.cookie("sid");
  // Only membership in sessions counts here; the cookie's Max-Age is left to the browser.
  return sid && s.sessions.count(*sid) > 0;
}

// A same-site path to return to; anything else (other hosts, "//host", backslashes) becomes "/".
std::string safeReturnPath(const std::optional<std::string>& p) {
  if (!p || p->empty() || (*p)[0] != '/' || p->rfind("//", 0) == 0 || p->find('\\') != std::string::npos)
    return "/";
  // The path is already percent-decoded, so %0D%0A has become a real line break, which must not
  // reach the Location header.
  for (char c : *p) {
    if (static_cast<unsigned char>(c) < 0x20) return "/";
  }
  return *p;
}

std::string sessionCookie(const SiteState& s, const std::string& sid) {
  return "sid=" + sid + "; Domain=" + s.hosts.siteDomain + "; Path=/; Max-Age=604800; HttpOnly; SameSite=Lax";
}

const char* styleName(const SiteState& s, DataForm form) {
  if (s.faults.noDataRequest) return "none";
  switch (form == DataForm::Award ? s.awardStyle : s.offersStyle) {
    case RequestStyle::Fetch: return "fetch";
    case RequestStyle::Xhr: return "xhr";
    case RequestStyle::Frame: return "frame";
  }
  return "fetch";
}

void home(SiteState& s, SiteExchange& ex) {
  bool in = liveSession(s, ex.request());
  // A first-party tracking cookie and a strict preference cookie, as real sites set them.
  ex.setCookie("_gcl_au=1.1.4711." + SiteState::newToken().substr(0, 8) + "; Domain=" + s.hosts.siteDomain +
               "; Path=/; Max-Age=7776000");
  ex.setCookie("nf_prefs=nb; Path=/; SameSite=Strict");
  ex.html(s.page("www/home.html", {{"SIGNED_IN", in ? "1" : "0"},
                                   {"WELCOME", in ? "Du er logget inn." : "Du er ikke logget inn."}}));
}

void login(SiteState& s, SiteExchange& ex) {
  const auto& r = ex.request();
  ex.holdFor(s.faults.slowLoginRedirectMs);
  if (s.faults.loginPageStalls) {
    ex.html(s.page("www/login-wait.html", {}));
    return;
  }
  std::string returnTo = safeReturnPath(r.param("returnTo"));
  // A live session goes straight back without a new flow; either fault forces the round through a
  // sign-in host even then.
  if (liveSession(s, r) && !s.faults.alwaysViaSignIn && !s.faults.lookAlikeSignIn) {
    ex.redirect(returnTo);
    return;
  }
  std::string state = SiteState::newToken();
  // The flow must be stored before the redirect, since the sign-in host refuses a state it does
  // not find in flows.
  s.flows[state].returnTo = returnTo;
  const std::string& host = s.faults.lookAlikeSignIn ? s.hosts.lookAlikeSignIn : s.hosts.signIn;
  ex.redirect("http://" + host + "/authorize?client_id=nordfly-web&response_type=code&scope=openid%20profile" +
              "&redirect_uri=" + escapeComponent(s.callbackUrl()) + "&state=" + state + "&ui_locales=nb");
}

void callback(SiteState& s, SiteExchange& ex) {
  const auto& r = ex.request();
  auto code = r.param("code");
  auto state = r.param("state");
  auto c = code ? s.codes.find(*code) : s.codes.end();
  // The code must have been issued for this very state, so a code from one round cannot finish
  // another. The order matters: c and state are dereferenced only after the tests that they exist.
  if (c == s.codes.end() || !state || c->second != *state || !s.flows.count(*state)) {
    ex.badRequest("Innloggingen kunne ikke fullføres.");
    return;
  }
  // Copied out before the flow is erased. Erasing both code and flow makes a callback address work
  // once; loading it again gets 400.
  std::string returnTo = s.flows[*state].returnTo;
  s.codes.erase(c);
  s.flows.erase(*state);
  std::string sid = SiteState::newToken();
  s.sessions.insert(sid);
  ex.setCookie(sessionCookie(s, sid));
  ex.redirect(returnTo);
}

const char* forgedFrameName(const SiteState& s) {
  switch (s.faults.forgedFrame) {
    case ForgedFrame::fetches: return "fetches";
    case ForgedFrame::posts: return "posts";
    case ForgedFrame::none: break;
  }
  return "";
}

void searchPage(SiteState& s, SiteExchange& ex, DataForm form) {
  const char* file = form == DataForm::Award ? "www/award.html" : "www/points.html";
  ex.html(s.page(file, {{"REQUEST", styleName(s, form)},
                        {"NEIGHBOUR", s.faults.neighbourDayFirst ? "1" : "0"},
                        {"FORGED", forgedFrameName(s)}}));
}

// The frame that a page with the frame style embeds; it makes the request with a fetch of its own.
void framePage(SiteState& s, SiteExchange& ex) {
  auto form = ex.request().param("form");
  if (!form || (*form != "award" && *form != "offers")) {
    ex.notFound();
    return;
  }
  ex.html(s.page("www/frame.html", {{"FORM", *form},
                                    {"REQUEST", s.faults.noDataRequest ? "none" : "fetch"},
                                    {"NEIGHBOUR", s.faults.neighbourDayFirst ? "1" : "0"}}));
}

// Lower case passes as well, since data converts the codes with upper afterwards.
bool isCode(const std::optional<std::string>& v) {
  if (!v || v->size() != 3) return false;
  for (char c : *v) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string upper(std::string v) {
  for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return v;
}

// Eight digits from "yyyyMMdd" or "yyyy-MM-dd"; nothing for anything else or a day that does not exist.
std::optional<std::string> dayDigits(const std::optional<std::string>& v) {
  if (!v) return std::nullopt;
  std::string d;
  for (char c : *v) {
    // Dashes are skipped wherever they stand, so "2025-03-09" and "20250309" both give "20250309".
    if (c == '-') continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    d += c;
  }
  if (d.size() != 8) return std::nullopt;
  int y = std::stoi(d.substr(0, 4)), m = std::stoi(d.substr(4, 2)), dd = std::stoi(d.substr(6, 2));
  // Eight digits may still name no day: "20250230" splits into 2025, 2 and 30 and is refused.
  if (!g_date_valid_dmy(static_cast<GDateDay>(dd), static_cast<GDateMonth>(m), static_cast<GDateYear>(y)))
    return std::nullopt;
  return d;
}

std::string dashed(const std::string& d8) { return d8.substr(0, 4) + "-" + d8.substr(4, 2) + "-" + d8.substr(6, 2); }

// Expects digits that dayDigits has accepted, as GDate needs a valid day to start from. "20241231"
// gives "2025-01-01", in the dashed form the DATE_NEXT placeholder takes.
std::string nextDay(const std::string& d8) {
  GDate* g = g_date_new_dmy(static_cast<GDateDay>(std::stoi(d8.substr(6, 2))),
                            static_cast<GDateMonth>(std::stoi(d8.substr(4, 2))),
                            static_cast<GDateYear>(std::stoi(d8.substr(0, 4))));
  g_date_add_days(g, 1);
  char buf[16];
  g_date_strftime(buf, sizeof buf, "%Y-%m-%d", g);
  g_date_free(g);
  return buf;
}

void data(SiteState& s, SiteExchange& ex, DataForm form) {
  const auto& r = ex.request();
  // Set first, so the delay covers refusals as well as data. Below, dropConnection beats data401,
  // and both apply with or without a session.
  ex.holdFor(s.faults.dataDelayMs);
  if (s.faults.dropConnection) {
    ex.drop();
    return;
  }
  if (s.faults.data401) {
    ex.json(kUnauthorized, 401);
    return;
  }
  if (!liveSession(s, r)) {
    if (s.faults.lapsedDataRedirects) {
      // The query's own '&' becomes %26 here, so the whole request address comes back as the
      // single value returnTo.
      ex.redirect("/logg-inn?returnTo=" + escapeComponent(r.path + (r.query.empty() ? "" : "?" + r.query)));
    } else {
      ex.json(kUnauthorized, 401);
    }
    return;
  }
  bool award = form == DataForm::Award;
  auto o = r.param(award ? "origin" : "from");
  auto d = r.param(award ? "destination" : "to");
  auto day = dayDigits(r.param(award ? "outboundDate" : "outDate"));
  if (!isCode(o) || !isCode(d) || !day) {
    ex.json(R"({"errorCode":"BAD_REQUEST","message":"Ugyldig søk"})", 400);
    return;
  }
  // The lookup is case-sensitive, so data must be keyed by upper-case codes; a request for "osl"
  // then finds "OSL".
  std::string O = upper(*o), D = upper(*d);
  auto it = s.data.find({form, O, D, *day});
  // A template for the exact day wins, then the route's entry for every day, then the form's
  // default.
  if (it == s.data.end()) it = s.data.find({form, O, D, ""});
  const std::string& body = it != s.data.end() ? it->second : (award ? s.defaultAward : s.defaultOffers);
  // The values are checked codes and days, so they cannot break out of the JSON strings they fill.
  ex.json(fillTemplate(body, {{"ORIGIN", O}, {"DEST", D}, {"DATE", dashed(*day)}, {"DATE8", *day},
                              {"DATE_NEXT", nextDay(*day)}},
                       false));
}

// Follows the page to a same-site path: a request that reaches a data address only after a redirect.
void sameSiteRedirect(SiteExchange& ex) {
  auto to = ex.request().param("to");
  // safeReturnPath turns a refused path into "/", so any difference from the input means it was
  // refused; "/" itself passes.
  if (!to || safeReturnPath(to) != *to) {
    ex.badRequest("Ugyldig mål.");
    return;
  }
  ex.redirect(*to);
}

// A shortcut for tests: signs in at the sign-in host without its forms, then returns to the website.
void quickSignIn(SiteState& s, SiteExchange& ex) {
  std::string state = SiteState::newToken();
  // Stores the same kind of flow as login does, so callback finishes this round in the same way.
  s.flows[state].returnTo = safeReturnPath(ex.request().param("returnTo"));
  ex.redirect(s.signInUrl() + "/__test/sso?state=" + state);
}

}  // namespace

void serveWebsite(SiteState& s, SiteExchange& ex) {
  const std::string& p = ex.request().path;
  if (p == "/") return home(s, ex);
  if (p == "/auth/login") return login(s, ex);
  if (p == "/auth/callback") return callback(s, ex);
  if (p == "/booking/award/flights") return searchPage(s, ex, DataForm::Award);
  if (p == "/book/flights/" || p == "/book/flights") return searchPage(s, ex, DataForm::Offers);
  if (p == "/booking/frame") return framePage(s, ex);
  if (p == "/award-api/flights") return data(s, ex, DataForm::Award);
  if (p == "/api/offers/flights") return data(s, ex, DataForm::Offers);
  if (p == "/redirect") return sameSiteRedirect(ex);
  if (p == "/logg-inn") return ex.html(s.page("www/signin-required.html", {}));
  if (p == "/__test/quick-signin") return quickSignIn(s, ex);
  // serveStatic also returns true after sending its own 404, so the call below answers only paths
  // outside "/static/".
  if (serveStatic(s, ex, "www/static")) return;
  ex.notFound();
}

void serveLookAlikeSite(SiteState& s, SiteExchange& ex) {
  if (ex.request().path != "/") return ex.notFound();
  // The values are fixed: the page looks signed out whatever cookies the request carries, and none
  // are set.
  ex.html(s.page("www/home.html", {{"SIGNED_IN", "0"}, {"WELCOME", "Velkommen tilbake."}}));
}

}  // namespace tv::test
