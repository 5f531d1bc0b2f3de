// SiteState: what the fake website remembers between requests (sessions, sign-in flows, data), and
// the routes of its hosts that read and change it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "SiteExchange.hpp"
#include "SiteSettings.hpp"
#include "SiteTemplate.hpp"

namespace tv::test {

struct SiteState {
  std::string root;  // tests/fixtures/site
  SiteHosts hosts;
  SiteFaults faults;
  CaptchaSettings captcha;
  std::string user = "kari.nordmann@example.test";
  // Quote, backslash, blank and a non-ASCII letter: a filler that pastes it into a script breaks.
  std::string password = "Fjell\"tur\\ 2 ø";
  RequestStyle awardStyle = RequestStyle::Fetch;
  RequestStyle offersStyle = RequestStyle::Xhr;

  // Live tokens: the website's session cookie "sid", the sign-in host's single sign-on cookie "sso".
  std::set<std::string> sessions;
  std::set<std::string> signIns;

  // One sign-in round, from the website's login page to its callback, keyed by its state token.
  struct Flow {
    std::string returnTo = "/";
    std::string user;  // set once the user-name form was accepted
  };
  std::map<std::string, Flow> flows;
  std::map<std::string, std::string> codes;  // authorization code → state token

  // Data templates per form, origin, destination and day ("" = every day of the route).
  std::map<std::tuple<DataForm, std::string, std::string, std::string>, std::string> data;
  std::string defaultAward = R"({"outboundFlights":[]})";
  std::string defaultOffers = R"({"outboundFlights":{}})";

  int wrongPasswords = 0;

  std::string siteUrl() const { return "http://" + hosts.site; }
  std::string signInUrl() const { return "http://" + hosts.signIn; }
  std::string callbackUrl() const { return siteUrl() + "/auth/callback"; }
  std::string file(const std::string& rel) const { return root + "/" + rel; }
  // A fixture page with its placeholders filled (HTML-escaped); the site's hosts are always known.
  std::string page(const std::string& rel, TemplateVars vars) const;
  static std::string newToken();
  // A new authorization code for the flow `state`.
  std::string issueCode(const std::string& state);
};

void serveWebsite(SiteState& s, SiteExchange& ex);
void serveSignIn(SiteState& s, SiteExchange& ex, bool genuine);
void serveThirdParty(SiteState& s, SiteExchange& ex);
void serveLookAlikeSite(SiteState& s, SiteExchange& ex);
// Files of `folder` under the fixtures, for "/static/<name>" paths; false when `path` is not one.
bool serveStatic(const SiteState& s, SiteExchange& ex, const std::string& folder);

}  // namespace tv::test
