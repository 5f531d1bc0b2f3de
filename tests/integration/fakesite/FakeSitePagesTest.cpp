// The fake website's pages in a real WebKitGTK view through the proxy: each search page makes its
// data request as switched (fetch, XMLHttpRequest, frame), the sign-in forms work in a browser,
// the captcha comes late, error texts show only when they should, and a lapsed session renews.
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "FakeSite.hpp"
#include "RunTask.hpp"
#include "SiteBrowser.hpp"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

// Dumping a string as JSON gives a quoted and escaped literal that JavaScript reads as the same
// text, so a quote or backslash in a password cannot break the script it is placed in.
std::string js(const std::string& s) { return nlohmann::json(s).dump(); }

// Types `value` into the field as a user would be seen by the page (value setter, input and change
// events), then presses the form's button; with `events` off only the property is set.
std::string typeAndSubmit(const std::string& selector, const std::string& value, bool events = true) {
  // The setter is taken from the prototype, so a value property that the page defined on the
  // element itself is passed by. The events bubble, which lets listeners on the form or document
  // hear them. A missing field gives false, which callers catch by expecting "true".
  return "(function (sel, value, events) {"
         "  var f = document.querySelector(sel);"
         "  if (!f) return false;"
         "  if (events) {"
         "    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(f, value);"
         "    f.dispatchEvent(new Event('input', { bubbles: true }));"
         "    f.dispatchEvent(new Event('change', { bubbles: true }));"
         "  } else { f.value = value; }"
         "  document.querySelector('button[name=action][value=default]').click();"
         "  return true;"
         "})(" + js(selector) + ", " + js(value) + ", " + (events ? "true" : "false") + ")";
}

// A missing field gives false instead of an error, so this can be polled from before the captcha
// field appears until its token is filled in.
const char* kTokenThere = "(function () { var t = document.querySelector('input[name=captcha]');"
                          " return !!t && t.value !== ''; })()";

// The site is started anew for every test, and each test creates its own browser views on it, so
// cookies set by the pages come from rounds made within that test.
class FakeSitePages : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(site.start()); }

  bool onPath(SiteBrowser& b, const std::string& host, const std::string& path) {
    // Host and path are compared together, because "/" exists on more than one host and the path
    // alone could match the wrong one.
    return b.waitFor("location.host === " + js(host) + " && location.pathname === " + js(path));
  }

  void signInQuickly(SiteBrowser& b) {
    ASSERT_TRUE(b.load(site.quickSignInUrl()));
    ASSERT_TRUE(onPath(b, site.hosts().site, "/"));
  }

  FakeSite site;
};

TEST_F(FakeSitePages, EachSearchPageMakesItsDataRequestThroughTheProxy) {
  site.setData(DataForm::Award, "OSL", "BKK", "", site.fixture("award-flights.json"));
  site.setData(DataForm::Offers, "OSL", "CPH", "", site.fixture("offers-flights.json"));
  struct Case {
    DataForm form;
    RequestStyle style;
  } cases[] = {
      {DataForm::Award, RequestStyle::Fetch},  {DataForm::Award, RequestStyle::Xhr},
      {DataForm::Award, RequestStyle::Frame},  {DataForm::Offers, RequestStyle::Fetch},
      {DataForm::Offers, RequestStyle::Xhr},   {DataForm::Offers, RequestStyle::Frame},
  };
  // One browser serves all six cases, so the sign-in is done once and its cookies are sent with
  // each later request.
  SiteBrowser b(site);
  signInQuickly(b);
  for (const auto& k : cases) {
    bool award = k.form == DataForm::Award;
    bool frame = k.style == RequestStyle::Frame;
    SCOPED_TRACE(std::string(award ? "award " : "offers ") + std::to_string(int(k.style)));
    // The style is set before the page is loaded, since it decides how that page makes its
    // request.
    site.setRequestStyle(k.form, k.style);
    site.clearRequests();
    std::string page = award ? site.awardPageUrl("OSL", "BKK", "20250315") : site.pointsPageUrl("OSL", "CPH", "20250315");
    const char* dataPath = award ? "/award-api/flights" : "/api/offers/flights";
    ASSERT_TRUE(b.load(page));
    // The site's log is the sign that the page's script has run; load returning does not show that
    // yet. The log was cleared, so exactly one request must belong to this page.
    ASSERT_TRUE(spinUntil([&] { return site.countRequests(site.hosts().site, dataPath) == 1; }, 10s));

    SiteRequest r = site.requestsTo(site.hosts().site, dataPath)[0];
    EXPECT_EQ(r.status, 200);
    // The session cookie shows that the request was made as the signed-in browser, in all three
    // styles.
    EXPECT_TRUE(r.cookie("sid").has_value());
    if (award) {
      EXPECT_EQ(r.param("origin"), "OSL");
      EXPECT_EQ(r.param("destination"), "BKK");
      EXPECT_EQ(r.param("outboundDate"), "2025-03-15");
    } else {
      EXPECT_EQ(r.param("from"), "OSL");
      EXPECT_EQ(r.param("to"), "CPH");
      EXPECT_EQ(r.param("outDate"), "20250315");
    }
    // The referer tells which document made the request: the frame's own page in the frame style,
    // otherwise the search page with its full URL.
    std::string referer = r.header("Referer");
    if (frame) {
      EXPECT_EQ(referer.rfind(site.siteUrl() + "/booking/frame?", 0), 0u) << referer;
    } else {
      EXPECT_EQ(referer, page);
    }
    // The frame has the same origin as the page around it, so a script in the outer document may
    // look inside. The rest of the checks are then the same for each style.
    std::string doc = frame ? "document.getElementById('search-frame').contentDocument" : "document";
    // The log only proves that the site got the request. The page must also have handled the
    // answer before its text is read.
    EXPECT_TRUE(b.waitFor(doc + ".getElementById('status').dataset.status === '200'"));
    // The award fixture also lists a sold-out flight; the page counts what the answer holds.
    EXPECT_EQ(b.eval(doc + ".getElementById('status').textContent"), award ? "3 avganger" : "2 avganger");
  }
}

TEST_F(FakeSitePages, DataFaultsAsThePageSeesThem) {
  // The page shows the HTTP status it got, -1 when the request failed without an answer, and 0
  // when it made none. The last column tells a failed request from one never sent.
  struct Case {
    const char* name;
    bool signIn;
    SiteFaults faults;
    const char* pageStatus;
    bool dataRequested;
  } cases[] = {
      {"signed out", false, {}, "401", true},
      {"answered 401", true, {.data401 = true}, "401", true},
      {"dropped connection", true, {.dropConnection = true}, "-1", true},
      {"no data request", true, {.noDataRequest = true}, "0", false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SiteBrowser b(site);
    // The faults of the case before are cleared before signing in and the new ones set only
    // afterwards, so that no fault disturbs the sign-in itself.
    site.faults() = {};
    if (k.signIn) signInQuickly(b);
    site.faults() = k.faults;
    site.clearRequests();
    ASSERT_TRUE(b.load(site.awardPageUrl("OSL", "BKK", "20250315")));
    EXPECT_TRUE(b.waitFor(std::string("document.getElementById('status').dataset.status === ") + js(k.pageStatus)));
    spinFor(300ms);  // a request that should not come has had its chance
    // The network stack may retry a dropped request once, so "requested" means at least one.
    EXPECT_EQ(site.countRequests(site.hosts().site, "/award-api/flights") > 0, k.dataRequested);
  }
}

TEST_F(FakeSitePages, SignInThroughTheFormsEndsOnTheWebsiteWithItsCookies) {
  SiteBrowser b(site);
  ASSERT_TRUE(b.load(site.loginUrl()));
  ASSERT_TRUE(onPath(b, site.hosts().signIn, "/u/login/identifier"));
  // A submit without a token only brings the same form back, so the token has to be waited for
  // before the button is pressed.
  ASSERT_TRUE(b.waitFor(kTokenThere));
  ASSERT_EQ(b.eval(typeAndSubmit("input#username", site.user())), "true");
  ASSERT_TRUE(onPath(b, site.hosts().signIn, "/u/login/password"));
  // The password page has a captcha field of its own, which starts empty, so the wait is needed a
  // second time.
  ASSERT_TRUE(b.waitFor(kTokenThere));
  ASSERT_EQ(b.eval(typeAndSubmit("input[type=password]", site.password())), "true");
  ASSERT_TRUE(onPath(b, site.hosts().site, "/"));
  // Reaching the home page does not prove a sign-in, as it also answers visitors who are signed
  // out; the session count and the page's own mark do.
  EXPECT_EQ(site.liveSessions(), 1u);
  EXPECT_EQ(b.eval("document.body.dataset.signedIn"), "1");

  struct Want {
    const char* name;
    std::string domain;
    bool httpOnly, session;
  } wants[] = {
      {"sid", "." + site.hosts().siteDomain, true, false},
      {"sso", "." + site.hosts().signInDomain, true, false},
      {"did", site.hosts().signIn, false, true},
      {"_ga_NF7Q2", "." + site.hosts().siteDomain, false, false},
      {"nf_prefs", site.hosts().site, false, true},
  };
  auto jar = b.cookies();
  for (const auto& w : wants) {
    // Name and domain are matched together, so a cookie of the same name set for another domain is
    // not mistaken for the wanted one.
    auto it = std::find_if(jar.begin(), jar.end(), [&](const BrowserCookie& c) { return c.name == w.name && c.domain == w.domain; });
    ASSERT_NE(it, jar.end()) << w.name << " " << w.domain;
    EXPECT_EQ(it->httpOnly, w.httpOnly) << w.name;
    EXPECT_EQ(it->session, w.session) << w.name;
    EXPECT_FALSE(it->secure) << w.name;
  }
  // The login cookie is kept from page scripts.
  EXPECT_EQ(b.eval("document.cookie.indexOf('sid=') < 0"), "true");
}

TEST_F(FakeSitePages, FormTrustsOnlyValuesThatCameThroughInputEvents) {
  SiteBrowser b(site);
  ASSERT_TRUE(b.load(site.loginUrl()));
  ASSERT_TRUE(onPath(b, site.hosts().signIn, "/u/login/identifier"));
  ASSERT_TRUE(b.waitFor(kTokenThere));
  site.clearRequests();
  // The old document is marked, so the waits below cannot read it while the answer is on its way.
  ASSERT_EQ(b.eval("window.__oldPage = true"), "true");
  // Without events the property is set but the page never notes a typed value. The post then holds
  // the right username and an empty typed field, and the site answers with the form again.
  ASSERT_EQ(b.eval(typeAndSubmit("input#username", site.user(), false)), "true");
  ASSERT_TRUE(spinUntil([&] { return site.countRequests(site.hosts().signIn, "/u/login/identifier") == 1; }));
  // The mark lives on the old document's window and is gone once the answer has replaced it. The
  // path cannot show this, because it is the same before and after.
  ASSERT_TRUE(b.waitFor("!window.__oldPage && document.readyState === 'complete'"));
  EXPECT_EQ(b.eval("location.pathname"), "/u/login/identifier");
  auto posts = site.requestsTo(site.hosts().signIn, "/u/login/identifier");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  EXPECT_EQ(posts[0].field("username"), site.user());
  EXPECT_EQ(posts[0].field("typed"), "");
  EXPECT_EQ(posts[0].status, 200);

  // The returned form is a new document with an empty captcha, so its token must come again before
  // the second try, which differs from the first only in its events.
  ASSERT_TRUE(b.waitFor(kTokenThere));
  ASSERT_EQ(b.eval(typeAndSubmit("input#username", site.user())), "true");
  EXPECT_TRUE(onPath(b, site.hosts().signIn, "/u/login/password"));
}

TEST_F(FakeSitePages, CaptchaFieldComesLateAndItsTokenLater) {
  struct Case {
    CaptchaSettings::Mode mode;
    bool fieldComes, tokenComes;
  } cases[] = {
      {CaptchaSettings::Mode::Delayed, true, true},
      {CaptchaSettings::Mode::NeverFilled, true, false},
      {CaptchaSettings::Mode::None, false, false},
  };
  const char* field = "document.querySelector('input[name=captcha]')";
  for (const auto& k : cases) {
    SCOPED_TRACE(int(k.mode));
    // The times are the same in each case, and the mode decides which of them counts: the field is
    // due at 1200 ms and its token at 2600 ms.
    site.captcha() = {.mode = k.mode, .appearMs = 1200, .fillMs = 2600};
    SiteBrowser b(site);
    ASSERT_TRUE(b.load(site.loginUrl()));
    ASSERT_TRUE(onPath(b, site.hosts().signIn, "/u/login/identifier"));
    if (!k.fieldComes) {
      // The wait passes the 1200 ms at which a field would have appeared, so its absence means
      // that it is not coming.
      spinFor(1500ms);
      EXPECT_EQ(b.eval(std::string("!!") + field), "false");
      continue;
    }
    ASSERT_TRUE(b.waitFor(std::string("!!") + field));
    // Seen at once: never before its time, and empty at first.
    EXPECT_EQ(b.eval("performance.now() >= 1200"), "true");
    EXPECT_EQ(b.eval(std::string(field) + ".value"), "");
    if (k.tokenComes) {
      ASSERT_TRUE(b.waitFor(kTokenThere));
      // performance.now() counts from the start of this page's navigation, so the check does not
      // depend on how long the test itself took.
      EXPECT_EQ(b.eval("performance.now() >= 2600"), "true");
    } else {
      // The field came at 1200 ms or later, so another 2000 ms reaches at least 3200 ms, past the
      // 2600 ms at which the token would have been filled in.
      spinFor(2000ms);
      EXPECT_EQ(b.eval(std::string(field) + ".value"), "");
    }
  }
}

TEST_F(FakeSitePages, ErrorTextsShowOnlyWhenTheyShould) {
  const char* templ = "document.getElementById('error-element-template')";
  {
    SiteBrowser b(site);
    ASSERT_TRUE(b.load(site.loginUrl()));
    ASSERT_TRUE(onPath(b, site.hosts().signIn, "/u/login/identifier"));
    // offsetParent is null for an element that is not displayed, so these checks ask what a user
    // sees and not merely what the markup holds.
    EXPECT_EQ(b.eval(std::string(templ) + ".offsetParent === null"), "true");
    // The template's text is in the page although nothing went wrong, with its #{ placeholder
    // unfilled. Code that looks for errors must therefore go by visibility, not by the text alone.
    EXPECT_EQ(b.eval(std::string(templ) + ".textContent.indexOf('#{') >= 0"), "true");
    EXPECT_EQ(b.eval("document.getElementById('error-element-username').offsetParent === null"), "true");
  }
  // The switch is set before the new view loads the page, so this time the template is shown from
  // the start.
  site.faults().visibleErrorTemplate = true;
  SiteBrowser b(site);
  ASSERT_TRUE(b.load(site.loginUrl()));
  ASSERT_TRUE(onPath(b, site.hosts().signIn, "/u/login/identifier"));
  EXPECT_EQ(b.eval(std::string(templ) + ".offsetParent !== null"), "true");

  // A wrong password: the password page comes back with its error shown.
  std::string right = site.password();
  // The old password was copied first, and the account now expects another one, so typing the copy
  // is a wrong password.
  site.setAccount(site.user(), "something else");
  ASSERT_TRUE(b.waitFor(kTokenThere));
  ASSERT_EQ(b.eval(typeAndSubmit("input#username", site.user())), "true");
  ASSERT_TRUE(onPath(b, site.hosts().signIn, "/u/login/password"));
  ASSERT_TRUE(b.waitFor(kTokenThere));
  site.clearRequests();
  ASSERT_EQ(b.eval(typeAndSubmit("input[type=password]", right)), "true");
  // The count shows that the site has judged the password, but the browser may still show the old
  // document.
  ASSERT_TRUE(spinUntil([&] { return site.wrongPasswords() == 1; }));
  const char* err = "document.getElementById('error-element-password')";
  // The form had this element from the start, hidden, so waiting for it to be visible also waits
  // for the new page. The first half keeps the script from failing while no such element exists.
  ASSERT_TRUE(b.waitFor(std::string("!!") + err + " && " + err + ".offsetParent !== null"));
  EXPECT_EQ(b.eval(std::string(err) + ".textContent.trim()"), "Feil e-postadresse eller passord.");
  EXPECT_EQ(site.liveSessions(), 0u);
}

TEST_F(FakeSitePages, LapsedSessionRenewsThroughTheSignInHost) {
  SiteBrowser b(site);
  signInQuickly(b);
  site.lapseSession();
  site.clearRequests();
  ASSERT_TRUE(b.load(site.loginUrl()));
  ASSERT_TRUE(onPath(b, site.hosts().site, "/"));
  EXPECT_EQ(site.countRequests(site.hosts().signIn, "/authorize"), 1u);
  // Lapsed sessions are not counted, so the single live one is the session made by the renewal.
  EXPECT_EQ(site.liveSessions(), 1u);
  ASSERT_TRUE(b.load(site.awardPageUrl("OSL", "BKK", "20250315")));
  EXPECT_TRUE(b.waitFor("document.getElementById('status').dataset.status === '200'"));

  // With the sign-in gone as well, the same address now ends at the form instead of the home page.
  site.lapseSession();
  site.lapseSignIn();
  ASSERT_TRUE(b.load(site.loginUrl()));
  EXPECT_TRUE(onPath(b, site.hosts().signIn, "/u/login/identifier"));
}

TEST_F(FakeSitePages, ThirdPartyHostSetsItsOwnCookie) {
  SiteBrowser b(site);
  // The host is opened as the page itself, not embedded in another, so its cookie is first-party
  // here and not subject to rules on third-party cookies.
  ASSERT_TRUE(b.load("http://" + site.hosts().thirdParty + "/"));
  auto c = b.cookie("adid");
  ASSERT_TRUE(c.has_value());
  // The domain has no leading dot, so the cookie belongs to this one host.
  EXPECT_EQ(c->domain, site.hosts().thirdParty);
}

}  // namespace
}  // namespace tv::test
