// FakeSite: the airline website of the web-engine tests, a libsoup server on 127.0.0.1 that the web
// view uses as its HTTP proxy, so the real host names and Domain= cookies work without DNS.
//
// It serves the website (login page and callback, home page, award search page, points booking page
// and their data endpoints), the sign-in host (authorize, user-name and password forms with a late
// captcha), a third-party tracking host and look-alike hosts; it never forwards a request anywhere.
// Everything runs on the GLib main loop of the test's thread; answers that are held back are
// resumed by loop timers, so nothing blocks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SiteRequest.hpp"
#include "SiteSettings.hpp"

typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;
typedef struct _GHashTable GHashTable;

namespace tv::test {

struct SiteState;
class SiteExchange;

class FakeSite {
public:
  // `fixtureRoot`: the folder of the pages and data (tests/fixtures/site by default).
  explicit FakeSite(std::string fixtureRoot = defaultFixtureRoot(), SiteHosts hosts = {});
  ~FakeSite();
  FakeSite(const FakeSite&) = delete;
  FakeSite& operator=(const FakeSite&) = delete;

  static std::string defaultFixtureRoot();

  // Listens on 127.0.0.1; `port` 0 picks a free one. False (and not running) when it cannot listen.
  bool start(int port = 0);
  void stop();
  bool running() const;
  int port() const { return port_; }
  std::string proxyUrl() const;  // "http://127.0.0.1:<port>"

  const SiteHosts& hosts() const;
  std::string siteUrl() const;    // "http://www.nordfly.test"
  std::string signInUrl() const;  // "http://login.nordfly-id.test"
  std::string loginUrl() const;   // the website's login page, query as the engine writes it
  // The two search pages for a leg; `day8` is "yyyyMMdd".
  std::string awardPageUrl(const std::string& origin, const std::string& dest, const std::string& day8) const;
  std::string pointsPageUrl(const std::string& origin, const std::string& dest, const std::string& day8) const;
  // Signs in without the forms (test shortcut): load it in the web view, it ends on the website's "/".
  std::string quickSignInUrl() const;

  // TARVOLIND_SITE_URL, _SITE_DOMAIN, _SIGNIN_URL, _SIGNIN_DOMAIN and _WEB_PROXY for this site.
  std::vector<std::pair<std::string, std::string>> env() const;
  // Sets them in this process (before the host settings are first read).
  void applyEnv() const;

  // The one account the sign-in host accepts.
  void setAccount(std::string user, std::string password);
  const std::string& user() const;
  const std::string& password() const;

  // Switches, read at each request.
  SiteFaults& faults();
  CaptchaSettings& captcha();
  void setRequestStyle(DataForm form, RequestStyle style);
  // The website forgets every session: data requests answer 401 until a new sign-in round.
  void lapseSession();
  // The sign-in host forgets every single sign-on: the login page then shows the forms.
  void lapseSignIn();
  size_t liveSessions() const;
  size_t liveSignIns() const;
  int wrongPasswords() const;  // password submissions refused

  // Data served per route and day. `day` is "yyyyMMdd" or "yyyy-MM-dd"; "" means every day of the
  // route that has no entry of its own. The body is a template: ${ORIGIN}, ${DEST}, ${DATE}
  // (yyyy-MM-dd), ${DATE8} and ${DATE_NEXT} are filled from the request.
  void setData(DataForm form, const std::string& origin, const std::string& dest, const std::string& day,
               std::string body);
  void clearData(DataForm form, const std::string& origin, const std::string& dest, const std::string& day);
  void clearAllData();
  // For routes without data (an empty flight list of the form by default).
  void setDefaultData(DataForm form, std::string body);
  // The text of tests/fixtures/site/data/<name>; empty when it cannot be read.
  std::string fixture(const std::string& name) const;

  // Every request so far, oldest first (including the ones answered later or dropped).
  const std::vector<SiteRequest>& requests() const { return log_; }
  // The requests to `host` whose path begins with `pathPrefix`.
  std::vector<SiteRequest> requestsTo(const std::string& host, const std::string& pathPrefix) const;
  size_t countRequests(const std::string& host, const std::string& pathPrefix) const;
  void clearRequests() { log_.clear(); }
  // Called after each request has been routed (its answer may still be held back).
  void onRequest(std::function<void(const SiteRequest&)> fn) { onRequest_ = std::move(fn); }

private:
  struct Held;
  static void handle(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, void* self);
  void serve(SoupServerMessage* msg);
  void route(SiteExchange& ex);
  void hold(SoupServerMessage* msg, int ms);
  static int release(void* held);

  std::unique_ptr<SiteState> s_;
  SoupServer* server_ = nullptr;
  int port_ = 0;
  int nextId_ = 1;
  std::vector<SiteRequest> log_;
  std::vector<Held*> held_;
  std::function<void(const SiteRequest&)> onRequest_;
};

}  // namespace tv::test
