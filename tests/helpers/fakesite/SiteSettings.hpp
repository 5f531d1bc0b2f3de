// The fake website's host names, its switchable faults, its captcha and its page behaviour.
#pragma once

#include <string>

namespace tv::test {

// Which of the two availability forms a page fetches: the award search page's, or the points booking page's.
enum class DataForm { Award, Offers };

// How a search page makes its data request.
enum class RequestStyle {
  Fetch,  // a relative fetch() from the page
  Xhr,    // an XMLHttpRequest from the page
  Frame,  // a relative fetch() from a frame the page embeds
};

struct SiteHosts {
  std::string site = "www.nordfly.test";
  std::string siteDomain = "nordfly.test";
  std::string signIn = "login.nordfly-id.test";
  std::string signInDomain = "nordfly-id.test";
  // Serves the tracking tag the pages include, and sets its own cookie.
  std::string thirdParty = "www.adnet.test";
  // Contain the real hosts as text but are other hosts: a substring host test would trust them.
  std::string lookAlikeSignIn = "login.nordfly-id.test.phish.test";
  std::string lookAlikeSite = "www.nordfly.test.phish.test";
};

struct CaptchaSettings {
  enum class Mode {
    None,         // the forms never get a captcha field
    Delayed,      // the field appears empty after appearMs and holds a token after fillMs
    NeverFilled,  // the field appears after appearMs and stays empty
  };
  Mode mode = Mode::Delayed;
  int appearMs = 300;  // counted from the form page's script start
  int fillMs = 800;
  // A submission without a token brings the same form back.
  bool required = true;
};

// A third-party frame on the search pages that invents fares for the page's own leg.
enum class ForgedFrame {
  none,
  fetches,  // it fetches them from a data address of its own host (its copy of the hook sees that)
  posts,    // it posts them to the message handler itself, with no key and with a guessed one
};

struct SiteFaults {
  bool data401 = false;             // every data request is answered 401, logged in or not
  bool noDataRequest = false;       // the search pages load but make no data request
  bool dropConnection = false;      // data requests: the connection closes without an answer
  int slowLoginRedirectMs = 0;      // the login page answers this late
  bool loginPageStalls = false;     // the login page shows a waiting page and never moves on
  bool alwaysViaSignIn = false;     // the login page passes the sign-in host even with a live session
  bool lookAlikeSignIn = false;     // the login page sends the browser to the look-alike sign-in host
  bool userFormComesBack = false;   // a submitted user-name form is served again
  bool passwordFormComesBack = false;  // a submitted password form is served again (no error)
  bool visibleErrorTemplate = false;   // the forms' unfilled "#{…}" error template is shown
  bool neighbourDayFirst = false;   // the search pages first fetch the previous day of the route
  int dataDelayMs = 0;              // data requests are answered this late
  // Data requests without a live session are redirected to the website's sign-in page, which
  // answers 200, instead of being refused with 401.
  bool lapsedDataRedirects = false;
  ForgedFrame forgedFrame = ForgedFrame::none;
};

}  // namespace tv::test
