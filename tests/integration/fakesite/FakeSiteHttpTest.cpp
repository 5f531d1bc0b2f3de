// The fake website through its proxy with a plain HTTP client: hosts, the sign-in round, cookies,
// the data endpoints and the faults.
#include <gtest/gtest.h>

#include <chrono>

#include "FakeSite.hpp"
#include "RunTask.hpp"
#include "SiteClient.hpp"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

// GoogleTest builds a new fixture object for each test, so faults, sessions, counters and the
// request log begin anew with each site.
class FakeSiteHttp : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(site.start()); }

  // A client signed in through the test shortcut.
  void signIn(SiteClient& c) {
    // The second argument makes the client follow redirects; without it the redirect itself is the
    // reply, with its target in location.
    auto r = c.get(site.quickSignInUrl(), true);
    ASSERT_EQ(r.status, 200);
    ASSERT_EQ(r.finalUrl, site.siteUrl() + "/");
  }

  std::string awardData(const std::string& day = "2025-03-15") {
    // The award endpoint is asked with a dashed day in outboundDate, while the offers endpoint
    // below gets eight digits in outDate. Other parameter names differ too, so the two URLs cannot
    // be built by one helper.
    return site.siteUrl() + "/award-api/flights?origin=OSL&destination=BKK&outboundDate=" + day + "&adults=1";
  }
  std::string offersData(const std::string& day = "20250315") {
    return site.siteUrl() + "/api/offers/flights?from=OSL&to=CPH&outDate=" + day + "&adults=1";
  }

  FakeSite site;
};

TEST_F(FakeSiteHttp, AnswersItsHostsAndNeverForwardsOthers) {
  struct Case {
    std::string url;
    int status;
  } cases[] = {
      {site.siteUrl() + "/", 200},
      {site.awardPageUrl("OSL", "BKK", "20250315"), 200},
      {site.pointsPageUrl("OSL", "CPH", "20250315"), 200},
      {site.siteUrl() + "/static/search.js", 200},
      {site.siteUrl() + "/static/.hidden.js", 404},
      {site.siteUrl() + "/static/signin.js", 404},
      {site.siteUrl() + "/no/such/page", 404},
      {site.signInUrl() + "/static/signin.js", 200},
      {site.signInUrl() + "/authorize?state=unknown", 400},
      {"http://" + site.hosts().thirdParty + "/tag.js", 200},
      {"http://" + site.hosts().lookAlikeSite + "/", 200},
      {"http://www.example.com/", 502},
      {"http://nordfly.test/", 502},
  };
  // Redirects are not followed here, so each case makes one request and the log lines up with the
  // table by index.
  SiteClient c(site);
  for (const auto& k : cases) EXPECT_EQ(c.get(k.url).status, k.status) << k.url;
  ASSERT_EQ(site.requests().size(), std::size(cases));
  EXPECT_EQ(site.requests().front().host, site.hosts().site);
  EXPECT_EQ(site.requests().front().path, "/");
  // Entry 1 is the award page. Its URL was built from 20250315, yet the query carries 2025-03-15,
  // so awardPageUrl converts the day.
  EXPECT_EQ(site.requests()[1].param("outboundDate"), "2025-03-15");
  EXPECT_LT(site.requests()[0].id, site.requests()[1].id);
}

TEST_F(FakeSiteHttp, LoginPageSendsASignedOutBrowserToTheSignInForm) {
  SiteClient c(site);
  auto login = c.get(site.loginUrl());
  ASSERT_EQ(login.status, 302);
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
  // same test is used for the other URLs whose tail, such as a state or code, is not known
  // beforehand.
  EXPECT_EQ(login.location.rfind(site.signInUrl() + "/authorize?", 0), 0u) << login.location;
  EXPECT_EQ(queryItem(login.location, "redirect_uri"), site.siteUrl() + "/auth/callback");
  EXPECT_FALSE(queryItem(login.location, "state").empty());

  // Following the redirects this time leads through /authorize to the form, which carries a state
  // in its URL.
  auto form = c.get(site.loginUrl(), true);
  EXPECT_EQ(form.status, 200);
  EXPECT_EQ(form.finalUrl.rfind(site.signInUrl() + "/u/login/identifier?state=", 0), 0u) << form.finalUrl;
  EXPECT_NE(form.body.find(R"(<input id="username")"), std::string::npos);
  EXPECT_NE(form.body.find(R"(<button type="submit" name="action" value="default")"), std::string::npos);
  // The unfilled error template is in the page from the start, hidden.
  EXPECT_NE(form.body.find("class=\"ulp-input-error-message\" hidden>Ugyldig verdi i #{field}"), std::string::npos);
}

TEST_F(FakeSiteHttp, SignInThroughTheFormsChecksCaptchaTypingAndPassword) {
  SiteClient c(site);
  auto form = c.get(site.loginUrl(), true);
  // The state read from the form ties the identifier and password steps to one sign-in round; both
  // URLs below need it.
  std::string state = formState(form.body);
  ASSERT_FALSE(state.empty());
  std::string idUrl = site.signInUrl() + "/u/login/identifier?state=" + state;
  std::string pwUrl = site.signInUrl() + "/u/login/password?state=" + state;
  const std::string& user = site.user();

  // Without a token, or with a value the page's input events never saw, the same form comes back.
  EXPECT_EQ(c.post(idUrl, {{"username", user}, {"typed", user}, {"action", "default"}}).status, 200);
  EXPECT_EQ(c.post(idUrl, {{"username", user}, {"captcha", "tok"}, {"action", "default"}}).status, 200);
  // Only with the name, an equal typed value and a captcha token together does the round move on
  // to the password step.
  auto toPassword = c.post(idUrl, {{"username", user}, {"typed", user}, {"captcha", "tok"}, {"action", "default"}});
  ASSERT_EQ(toPassword.status, 302);
  EXPECT_EQ(toPassword.location, pwUrl);

  auto pwForm = c.get(pwUrl);
  EXPECT_EQ(pwForm.status, 200);
  EXPECT_NE(pwForm.body.find(R"(type="password")"), std::string::npos);
  EXPECT_NE(pwForm.body.find(R"(id="error-element-password" class="ulp-input-error-message" hidden>)"),
            std::string::npos);

  // The typed value and token are in order here, so the password alone is the reason for the
  // refusal.
  auto wrong = c.post(pwUrl, {{"password", "nope"}, {"typed", "nope"}, {"captcha", "tok"}});
  EXPECT_EQ(wrong.status, 200);
  // The blank before the closing bracket is where the hidden attribute stood in the untouched
  // form, so this match shows that the error is now visible.
  EXPECT_NE(wrong.body.find(R"(class="ulp-input-error-message" >Feil e-postadresse eller passord.)"),
            std::string::npos);
  EXPECT_EQ(site.wrongPasswords(), 1);
  EXPECT_EQ(site.liveSignIns(), 0u);

  const std::string& pw = site.password();
  auto done = c.post(pwUrl, {{"password", pw}, {"typed", pw}, {"captcha", "tok"}});
  ASSERT_EQ(done.status, 302);
  EXPECT_EQ(done.location.rfind(site.siteUrl() + "/auth/callback?code=", 0), 0u) << done.location;
  // The callback turns the code into a website session. Sessions on the website and sign-ins at
  // the sign-in host are counted separately, since each can lapse without the other.
  auto home = c.get(done.location, true);
  EXPECT_EQ(home.finalUrl, site.siteUrl() + "/");
  EXPECT_EQ(site.liveSessions(), 1u);
  EXPECT_EQ(site.liveSignIns(), 1u);
  EXPECT_EQ(c.get(awardData()).status, 200);
  // A code is good for one callback only.
  EXPECT_EQ(c.get(done.location).status, 400);
}

TEST_F(FakeSiteHttp, LoginCookiesAreDomainCookiesNotSecureAndHttpOnly) {
  SiteClient c(site);
  signIn(c);
  struct Want {
    const char* name;
    std::string domain;
    // A leading dot in the domain marks a cookie shared with subdomains; nf_prefs has none and
    // belongs to the one host. The session flag means the cookie has no expiry of its own, which
    // here is true only of nf_prefs.
    bool httpOnly, session;
  } wants[] = {
      {"sid", "." + site.hosts().siteDomain, true, false},
      {"sso", "." + site.hosts().signInDomain, true, false},
      {"_gcl_au", "." + site.hosts().siteDomain, false, false},
      {"nf_prefs", site.hosts().site, false, true},
  };
  for (const auto& w : wants) {
    const JarCookie* k = c.cookie(w.name);
    // The lookup gives a null pointer for a cookie that is not in the jar, so this must stop the
    // test before the fields are read.
    ASSERT_NE(k, nullptr) << w.name;
    EXPECT_EQ(k->domain, w.domain) << w.name;
    EXPECT_EQ(k->httpOnly, w.httpOnly) << w.name;
    EXPECT_EQ(k->session, w.session) << w.name;
    EXPECT_FALSE(k->secure) << w.name;
  }
}

TEST_F(FakeSiteHttp, LoginPageReturnsOnlyToPathsOfTheSite) {
  SiteClient c(site);
  // With a live session the login page redirects straight to the return path, so its choice can be
  // read from location without a round through the sign-in host.
  signIn(c);
  // Decoded, the third value is //evil.test/, which a browser reads as another host, and the fifth
  // is /\evil.test, where browsers treat the backslash as a slash. These, the full URL and the
  // empty value all become the home page, while a plain path keeps its query.
  struct Case {
    std::string returnTo, path;
  } cases[] = {
      {"%2F", "/"},
      {"%2Fbook%2Fflights%2F%3Fsearch%3Dx", "/book/flights/?search=x"},
      {"%2F%2Fevil.test%2F", "/"},
      {"http%3A%2F%2Fevil.test%2F", "/"},
      {"%2F%5Cevil.test", "/"},
      {"", "/"},
  };
  for (const auto& k : cases) {
    // The values in the table are already percent-encoded and are appended as they stand; encoding
    // them again would change what the page decodes.
    auto r = c.get(site.siteUrl() + "/auth/login?ui_locales=nb&returnTo=" + k.returnTo);
    EXPECT_EQ(r.status, 302) << k.returnTo;
    EXPECT_EQ(r.location, site.siteUrl() + k.path) << k.returnTo;
  }
}

TEST_F(FakeSiteHttp, DataEndpointsAnswerTheSignedInBrowserWithTheRouteAndDay) {
  // Lower-case airport codes here answer the upper-case request below, so the route is matched
  // without regard to case. The empty day makes the data serve every day of the route.
  site.setData(DataForm::Award, "osl", "bkk", "", site.fixture("award-flights.json"));
  site.setData(DataForm::Offers, "OSL", "CPH", "", site.fixture("offers-flights.json"));
  SiteClient c(site);
  // The data is already in place, so the 401 comes from the missing session and not from an empty
  // route.
  EXPECT_EQ(c.get(awardData()).status, 401);
  EXPECT_EQ(c.get(offersData()).status, 401);
  signIn(c);

  // The fixtures hold placeholders that are filled from the requested day. A flight leaving on
  // 2025-03-15 arrives on 2025-03-16, so the template can also name the following day; the last
  // check shows that no placeholder is left over.
  auto award = c.get(awardData("2025-03-15"));
  ASSERT_EQ(award.status, 200);
  EXPECT_NE(award.body.find(R"("startDateTimeInLocal": "2025-03-15T07:05:00.000")"), std::string::npos);
  EXPECT_NE(award.body.find(R"("endDateTimeInLocal": "2025-03-16T06:10:00.000")"), std::string::npos);
  EXPECT_NE(award.body.find(R"("code": "BKK")"), std::string::npos);
  EXPECT_EQ(award.body.find("${"), std::string::npos);
  // The last day of the year is asked for, and the identifier gets it as 20251231 while the times
  // get 2025-12-31.
  auto offers = c.get(offersData("20251231"));
  ASSERT_EQ(offers.status, 200);
  EXPECT_NE(offers.body.find(R"("SK1467-20251231")"), std::string::npos);
  EXPECT_NE(offers.body.find(R"("endTimeInLocal": "2025-12-31T09:10:00.000")"), std::string::npos);

  // A route without data gets the empty form; one the request cannot name gets 400.
  EXPECT_EQ(c.get(site.siteUrl() + "/award-api/flights?origin=TRD&destination=BGO&outboundDate=2025-03-15").body,
            R"({"outboundFlights":[]})");
  EXPECT_EQ(c.get(site.siteUrl() + "/api/offers/flights?from=TRD&to=BGO&outDate=20250315").body,
            R"({"outboundFlights":{}})");
  // The cases are a missing day, a day that is not in the calendar, a code of two letters, and a
  // code that decodes to a quote and a brace, which would break the JSON if copied into it.
  for (const char* bad : {"origin=OSL&destination=BKK", "origin=OSL&destination=BKK&outboundDate=2025-02-30",
                          "origin=OS&destination=BKK&outboundDate=2025-03-15",
                          "origin=%22%7D&destination=BKK&outboundDate=2025-03-15"}) {
    EXPECT_EQ(c.get(site.siteUrl() + "/award-api/flights?" + bad).status, 400) << bad;
  }
}

TEST_F(FakeSiteHttp, DataOfOneDayBeatsTheRouteAndCanChangeBetweenPasses) {
  // DATE is filled with the dashed day and DATE8 with eight digits. The differing words show which
  // entry answered, the route's or the day's.
  site.setData(DataForm::Award, "OSL", "BKK", "", "route ${DATE}");
  site.setData(DataForm::Award, "OSL", "BKK", "20250316", "day ${DATE8}");
  SiteClient c(site);
  signIn(c);
  EXPECT_EQ(c.get(awardData("2025-03-15")).body, "route 2025-03-15");
  EXPECT_EQ(c.get(awardData("2025-03-16")).body, "day 20250316");
  // The same day may be requested in either form, and both reach the entry stored as 20250316.
  EXPECT_EQ(c.get(awardData("20250316")).body, "day 20250316");

  // The dashed day names the same entry as 20250316 did above, so this replaces its data instead
  // of adding a second entry.
  site.setData(DataForm::Award, "OSL", "BKK", "2025-03-16", "fewer");
  EXPECT_EQ(c.get(awardData("2025-03-16")).body, "fewer");
  // Removing the day's entry uncovers the route's data again; only clearing everything leads to
  // the empty form.
  site.clearData(DataForm::Award, "OSL", "BKK", "20250316");
  EXPECT_EQ(c.get(awardData("2025-03-16")).body, "route 2025-03-16");
  site.clearAllData();
  EXPECT_EQ(c.get(awardData("2025-03-16")).body, R"({"outboundFlights":[]})");
}

TEST_F(FakeSiteHttp, DataFaults) {
  SiteClient c(site);
  signIn(c);
  // The client stays signed in, so these refusals come from the switch alone, and both data
  // endpoints obey it.
  site.faults().data401 = true;
  auto r = c.get(awardData());
  EXPECT_EQ(r.status, 401);
  EXPECT_NE(r.body.find("UNAUTHORIZED"), std::string::npos);
  EXPECT_EQ(c.get(offersData()).status, 401);
  // Each fault is switched off before the next one is tried, otherwise the 401 would hide what
  // dropping the connection does.
  site.faults().data401 = false;

  site.faults().dropConnection = true;
  // Status 0 means the client got no HTTP answer at all.
  EXPECT_EQ(c.get(awardData()).status, 0);
  ASSERT_FALSE(site.requests().empty());
  // A dropped request is still logged, with a flag, so tests can tell it from one that was never
  // made.
  EXPECT_TRUE(site.requests().back().dropped);
  site.faults().dropConnection = false;
  EXPECT_EQ(c.get(awardData()).status, 200);

  // A lapsed session's data request is sent on to the website's sign-in page, which answers 200.
  site.faults().lapsedDataRedirects = true;
  EXPECT_EQ(c.get(awardData()).status, 200);  // still signed in: the data itself
  // Only the site's side of the session ends; the client still holds its cookie and sends it with
  // the next request.
  site.lapseSession();
  auto lapsed = c.get(awardData(), true);
  EXPECT_EQ(lapsed.status, 200);
  // The whole data path with its query is carried along in returnTo, percent-encoded: %3F is the
  // question mark before the parameters.
  EXPECT_EQ(lapsed.finalUrl.rfind(site.siteUrl() + "/logg-inn?returnTo=%2Faward-api%2Fflights%3F", 0), 0u)
      << lapsed.finalUrl;
  EXPECT_NE(lapsed.body.find("<html"), std::string::npos);
}

TEST_F(FakeSiteHttp, TheAdvertisementHostServesItsSlotAndInventsFares) {
  SiteClient c(site);
  const std::string ad = "http://" + site.hosts().thirdParty;
  EXPECT_EQ(c.get(ad + "/slot?mode=posts&form=award").status, 200);
  EXPECT_EQ(c.get(ad + "/slot.js").status, 200);
  // This client never signed in and no data was set, yet fares come back. The forgedBy marker
  // tells them from the site's own data.
  auto invented = c.get(ad + "/award-api/flights?origin=OSL&destination=BKK&outboundDate=2025-03-15&adults=1");
  EXPECT_EQ(invented.status, 200);
  EXPECT_NE(invented.body.find("forgedBy"), std::string::npos);
  // The page is read once before the switch and once after, so the marker is shown to depend on
  // the switch.
  EXPECT_EQ(c.get(site.awardPageUrl("OSL", "BKK", "20250315")).body.find("data-forged=\"posts\""), std::string::npos);
  site.faults().forgedFrame = ForgedFrame::posts;
  EXPECT_NE(c.get(site.awardPageUrl("OSL", "BKK", "20250315")).body.find("data-forged=\"posts\""), std::string::npos);
}

TEST_F(FakeSiteHttp, LapsedSessionRenewsSilentlyWhileTheSignInLives) {
  SiteClient c(site);
  signIn(c);
  // The sign-in at the other host stays alive, which is what allows the round below to finish
  // without a form.
  site.lapseSession();
  EXPECT_EQ(c.get(awardData()).status, 401);

  // Emptying the log makes the counts below cover only the requests that follow.
  site.clearRequests();
  auto renewed = c.get(site.loginUrl(), true);
  EXPECT_EQ(renewed.finalUrl, site.siteUrl() + "/");
  EXPECT_EQ(site.countRequests(site.hosts().signIn, "/authorize"), 1u);
  // No request for the form pages means the renewal asked for neither name nor password.
  EXPECT_EQ(site.countRequests(site.hosts().signIn, "/u/login"), 0u);
  EXPECT_EQ(c.get(awardData()).status, 200);

  // With a live session the login page returns at once, without the sign-in host.
  site.clearRequests();
  EXPECT_EQ(c.get(site.loginUrl(), true).finalUrl, site.siteUrl() + "/");
  EXPECT_EQ(site.countRequests(site.hosts().signIn, "/"), 0u);
  // The session is still live here, so this switch alone causes the visit to the sign-in host,
  // which returns at once because the sign-in lives.
  site.faults().alwaysViaSignIn = true;
  EXPECT_EQ(c.get(site.loginUrl(), true).finalUrl, site.siteUrl() + "/");
  EXPECT_EQ(site.countRequests(site.hosts().signIn, "/authorize"), 1u);
}

TEST_F(FakeSiteHttp, LapsedSignInShowsTheForm) {
  SiteClient c(site);
  signIn(c);
  site.lapseSession();
  // Both have to lapse. With the sign-in still alive the login page would renew the session
  // silently, as in the test before.
  site.lapseSignIn();
  auto r = c.get(site.loginUrl(), true);
  EXPECT_EQ(r.finalUrl.rfind(site.signInUrl() + "/u/login/identifier?state=", 0), 0u) << r.finalUrl;
  EXPECT_EQ(c.get(awardData()).status, 401);
}

TEST_F(FakeSiteHttp, FormsComeBackWhenSwitchedSo) {
  SiteClient c(site);
  site.faults().userFormComesBack = true;
  std::string state = formState(c.get(site.loginUrl(), true).body);
  std::string idUrl = site.signInUrl() + "/u/login/identifier?state=" + state;
  // The same correct fields are posted twice, so the switch is the only difference between the
  // form coming back and the step forward.
  std::map<std::string, std::string> good = {{"username", site.user()}, {"typed", site.user()}, {"captcha", "t"}};
  auto again = c.post(idUrl, good);
  EXPECT_EQ(again.status, 200);
  EXPECT_NE(again.body.find(R"(<input id="username")"), std::string::npos);
  site.faults().userFormComesBack = false;
  // The state taken from the first form still works after a returned form, so the round goes on
  // without loading the login page again.
  ASSERT_EQ(c.post(idUrl, good).status, 302);

  site.faults().passwordFormComesBack = true;
  std::string pwUrl = site.signInUrl() + "/u/login/password?state=" + state;
  auto pw = c.post(pwUrl, {{"password", site.password()}, {"typed", site.password()}, {"captcha", "t"}});
  EXPECT_EQ(pw.status, 200);
  EXPECT_NE(pw.body.find(R"(type="password")"), std::string::npos);
  // The password was right, so the returned form counts neither as a wrong password nor as a
  // sign-in.
  EXPECT_EQ(site.wrongPasswords(), 0);
  EXPECT_EQ(site.liveSignIns(), 0u);
}

TEST_F(FakeSiteHttp, LookAlikeSignInHostTakesThePasswordButSignsNobodyIn) {
  // The switch changes where the login page sends the browser: the forms have the same paths and
  // fields as the real ones, but stand on another host.
  site.faults().lookAlikeSignIn = true;
  SiteClient c(site);
  auto form = c.get(site.loginUrl(), true);
  const std::string fake = "http://" + site.hosts().lookAlikeSignIn;
  ASSERT_EQ(form.finalUrl.rfind(fake + "/u/login/identifier?state=", 0), 0u) << form.finalUrl;
  std::string state = formState(form.body);
  std::map<std::string, std::string> user = {{"username", site.user()}, {"typed", site.user()}, {"captcha", "t"}};
  ASSERT_EQ(c.post(fake + "/u/login/identifier?state=" + state, user).status, 302);
  auto r = c.post(fake + "/u/login/password?state=" + state,
                  {{"password", site.password()}, {"typed", site.password()}, {"captcha", "t"}});
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(site.liveSignIns(), 0u);
  EXPECT_EQ(site.liveSessions(), 0u);
  // The request log keeps posted fields, so a test can prove whether a password reached this host.
  // Here it must have, which shows that the site would record such a mistake by the program under
  // test.
  auto posts = site.requestsTo(site.hosts().lookAlikeSignIn, "/u/login/password");
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back().field("password"), site.password());
}

TEST_F(FakeSiteHttp, SlowLoginRedirectHoldsOnlyThatAnswer) {
  // The two clients are separate, so the second can ask for a page while the first still waits for
  // its answer.
  site.faults().slowLoginRedirectMs = 800;
  SiteClient slow(site), other(site);
  auto start = std::chrono::steady_clock::now();
  // getLater returns before the answer is there; the pending object is filled in while the loop
  // spins, and its reply may be read once done is set.
  auto pending = slow.getLater(site.loginUrl());
  // Another page is answered meanwhile: the hold is a loop timer, not a blocked server.
  EXPECT_EQ(other.get(site.siteUrl() + "/").status, 200);
  EXPECT_FALSE(pending->done);
  ASSERT_TRUE(spinUntil([&] { return pending->done; }, 5s));
  // The limit is 50 ms under the hold of 800 ms, so small timer differences do not fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 750ms);
  EXPECT_EQ(pending->reply.status, 302);
  auto logins = site.requestsTo(site.hosts().site, "/auth/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].delayMs, 800);
}

TEST_F(FakeSiteHttp, StoppingWithAnAnswerHeldBackEndsItAndCanStartAgain) {
  // The hold of 10 s is far longer than the 3 s waited below, so an early end can only come from
  // stopping the site.
  site.faults().slowLoginRedirectMs = 10000;
  SiteClient c(site);
  auto pending = c.getLater(site.loginUrl());
  // The request must have reached the site before it is stopped; otherwise there would be no held
  // answer to end.
  ASSERT_TRUE(spinUntil([&] { return site.countRequests(site.hosts().site, "/auth/login") == 1; }));
  site.stop();
  EXPECT_FALSE(site.running());
  // The client hears the end well before the hold would have passed.
  EXPECT_TRUE(spinUntil([&] { return pending->done; }, 3s));

  // The same object is started a second time, so stop has to leave it in a state from which start
  // works.
  ASSERT_TRUE(site.start());
  site.faults().slowLoginRedirectMs = 0;
  SiteClient again(site);
  EXPECT_EQ(again.get(site.siteUrl() + "/").status, 200);
}

TEST_F(FakeSiteHttp, StalledLoginPageStaysOnTheWebsite) {
  site.faults().loginPageStalls = true;
  SiteClient c(site);
  auto r = c.get(site.loginUrl(), true);
  EXPECT_EQ(r.status, 200);
  // Redirects were followed, yet the final URL is the login page itself: the stall is an ordinary
  // page with status 200, not a redirect or an error.
  EXPECT_EQ(r.finalUrl, site.loginUrl());
  EXPECT_NE(r.body.find("id=\"waiting\""), std::string::npos);
}

TEST_F(FakeSiteHttp, EnvNamesTheHostsAndTheProxy) {
  auto env = site.env();
  // The pairs are copied into a map for lookup by name. A missing name gives an empty string
  // there, which then fails its comparison.
  std::map<std::string, std::string> m(env.begin(), env.end());
  EXPECT_EQ(m["TARVOLIND_SITE_URL"], "http://www.nordfly.test");
  EXPECT_EQ(m["TARVOLIND_SITE_DOMAIN"], "nordfly.test");
  EXPECT_EQ(m["TARVOLIND_SIGNIN_URL"], "http://login.nordfly-id.test");
  EXPECT_EQ(m["TARVOLIND_SIGNIN_DOMAIN"], "nordfly-id.test");
  EXPECT_EQ(m["TARVOLIND_WEB_PROXY"].rfind("http://127.0.0.1:", 0), 0u);
  // The port is read from the running site, so only the beginning of the address is fixed and the
  // rest is compared with proxyUrl.
  EXPECT_EQ(m["TARVOLIND_WEB_PROXY"], site.proxyUrl());
  EXPECT_GT(site.port(), 0);
  site.applyEnv();
  // applyEnv is checked through GLib's own lookup, so the value must have reached the environment
  // of this process.
  EXPECT_STREQ(g_getenv("TARVOLIND_WEB_PROXY"), site.proxyUrl().c_str());
}

}  // namespace
}  // namespace tv::test
