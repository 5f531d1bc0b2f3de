// The automatic login through the fake sign-in pages: user name, password and a late captcha; the
// window handed to the user; the exact sign-in host; the user taking over.
#include <gtest/gtest.h>

#include "WebTestEnv.hpp"
#include "engine/LegContract.hpp"
#include "engine/web/LoginWindow.hpp"
#include "engine/PageScripts.hpp"
#include "platform/HostSettings.hpp"
#include "platform/web/WebAwait.hpp"
#include "platform/Spawn.hpp"
#include "store/Database.hpp"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

// Each test runs the engine against the fake site and judges the outcome from three sides: the
// requests the site recorded, the engine's log lines, and whether the login window is on screen or
// flagged open.
class AutoLoginTest : public WebTest {
protected:
  void SetUp() override { startEngine(); }

  // The sign-in host wants a real login: neither the session nor the single sign-on lives.
  void lapseAll() {
    // Both have to lapse: with the single sign-on still alive, a login goes through without any
    // form, as ALiveSingleSignOnNeedsNoFormAndTheSpacingHolds shows.
    site.lapseSession();
    site.lapseSignIn();
  }
  bool attempt(std::chrono::milliseconds timeout = 40s) { return runTask(engine->attemptAutoLogin(), timeout); }
  std::size_t posts(const std::string& host, const std::string& path) {
    std::size_t n = 0;
    // Loading a form is a GET on the same path as sending it, so counting POSTs separates a form
    // that was shown from one that was submitted.
    for (const auto& r : site.requestsTo(host, path)) n += r.method == "POST";
    return n;
  }
  // Runs an attempt beside the test, which can then act midway. `out` stays empty until the
  // attempt ends, so has_value() means finished and the value tells whether it logged in. Both
  // pointers must outlive the task.
  static Task<void> attemptInto(SASEngine* e, std::optional<bool>* out) { out->emplace(co_await e->attemptAutoLogin()); }
};

// The switch is looked at before the account: the first call stops at the switch, the second gets
// past it and stops at the missing account.
TEST_F(AutoLoginTest, SkippedWhenSwitchedOffOrWithoutAnAccount) {
  EXPECT_FALSE(attempt());
  EXPECT_TRUE(logHas("auto-innlogging: hoppet over (slaatt av)"));
  Database::shared().set("auto_login", "1");
  EXPECT_FALSE(attempt());
  EXPECT_TRUE(logHas("auto-innlogging: hoppet over (ingen detaljer i noekkelringen)"));
  // A skipped call leaves no attempt time behind, so it does not start the 300 s spacing between
  // attempts.
  EXPECT_FALSE(peer().lastAutoLoginAttempt());
}

TEST_F(AutoLoginTest, FillsUserNameAndPasswordAfterTheCaptchaAndLogsIn) {
  signIn();
  lapseAll();
  enableAutoLogin();
  // Drops what signIn() caused, so the password requests examined below belong to the attempt.
  site.clearRequests();
  EXPECT_TRUE(attempt());
  EXPECT_TRUE(logHas("auto-innlogging: starter (skjema + ev. Turnstile)"));
  EXPECT_TRUE(logHas("auto-innlogging: fullfoert"));
  // The session from signIn() has lapsed, so the one counted here is the attempt's own.
  EXPECT_EQ(site.liveSessions(), 1u);
  EXPECT_EQ(site.wrongPasswords(), 0);  // quote, backslash, blank and ø arrived as typed
  auto pw = site.requestsTo(site.hosts().signIn, "/u/login/password");
  ASSERT_FALSE(pw.empty());
  // The last request on this path must be the submission itself: one without a captcha field falls
  // back to the empty text and fails here.
  EXPECT_FALSE(pw.back().field("captcha").value_or("").empty());
  EXPECT_TRUE(peer().lastSessionRefresh());
  EXPECT_FALSE(peer().hostWindow().onScreen());
  EXPECT_FALSE(keyring.itemsOf(Keychain::cookieService).empty());
  for (const auto& line : logMessages()) {
    EXPECT_EQ(line.find(site.password()), std::string::npos);
    EXPECT_EQ(line.find(site.user()), std::string::npos);
  }
}

// The settings page promises that the account lives only in the keyring: no file of the web view's
// data or cache may keep the user name (the cached password form shows it) or the password.
TEST_F(AutoLoginTest, NoFileOfTheWebViewKeepsTheAccountAfterALogin) {
  signIn();
  lapseAll();
  enableAutoLogin();
  ASSERT_TRUE(attempt());
  ASSERT_FALSE(keyring.itemsOf(Keychain::cookieService).empty());  // the snapshot came after the purge
  spinFor(1s);  // WebKit writes its cache files on its own time
  std::vector<std::string> holding;
  // A std::function, because the lambda has to call itself for subfolders.
  std::function<void(const std::string&)> walk = [&](const std::string& dir) {
    GDir* d = g_dir_open(dir.c_str(), 0, nullptr);
    if (!d) return;
    while (const char* name = g_dir_read_name(d)) {
      std::string path = dir + "/" + name;
      // Tested before the folder check, which follows links: a link could otherwise lead the walk
      // out of the temporary home or round in a circle.
      if (g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK)) continue;
      if (g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
        walk(path);
        continue;
      }
      std::string text = readFile(path);
      if (text.find(site.user()) != std::string::npos || text.find(site.password()) != std::string::npos)
        holding.push_back(path);
    }
    g_dir_close(d);
  };
  walk(home.root());
  EXPECT_TRUE(holding.empty()) << holding.size() << " files, the first " << (holding.empty() ? "" : holding[0]);
}

TEST_F(AutoLoginTest, FormsWithoutACaptchaGetThroughByTheForcedStep) {
  lapseAll();
  enableAutoLogin();
  site.captcha().mode = CaptchaSettings::Mode::None;
  site.captcha().required = false;
  EXPECT_TRUE(attempt());
  EXPECT_EQ(site.liveSessions(), 1u);
  // Exactly one submission of each form: the forced step must not send the same form twice.
  EXPECT_EQ(posts(site.hosts().signIn, "/u/login/identifier"), 1u);
  EXPECT_EQ(posts(site.hosts().signIn, "/u/login/password"), 1u);
}

TEST_F(AutoLoginTest, ALiveSingleSignOnNeedsNoFormAndTheSpacingHolds) {
  signIn();
  site.lapseSession();
  enableAutoLogin();
  // The spacing is 300 s with the limit included: 299 s after the last attempt the call is refused
  // before it logs a start, at 300 s it runs.
  peer().setLastAutoLoginAttempt(peer().now() - 299);
  EXPECT_FALSE(attempt());
  EXPECT_FALSE(logHas("auto-innlogging: starter"));
  peer().setLastAutoLoginAttempt(peer().now() - 300);
  auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(attempt());
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  EXPECT_EQ(posts(site.hosts().signIn, "/u/login/identifier"), 0u);
  EXPECT_FALSE(peer().hostWindow().onScreen());
}

TEST_F(AutoLoginTest, AVisibleErrorEndsTheAttemptButAnUnfilledTemplateDoesNot) {
  lapseAll();
  enableAutoLogin();
  site.faults().visibleErrorTemplate = true;  // "Ugyldig verdi i #{field}: #{message}" on show
  // Changed after enableAutoLogin(), so the engine still holds the earlier password and the site
  // rejects it.
  site.setAccount(site.user(), "another password");
  EXPECT_FALSE(attempt());
  // One wrong password proves both halves: the template text on show did not stop the attempt
  // before the password form, and the real error stopped it before a second try.
  EXPECT_EQ(site.wrongPasswords(), 1);
  EXPECT_TRUE(logHas("auto-innlogging: synlig feilmelding i skjemaet — gir opp"));
  EXPECT_FALSE(engine->isLoginWindowOpen());
}

TEST_F(AutoLoginTest, AFormThatKeepsComingBackIsHandedToTheUser) {
  lapseAll();
  enableAutoLogin();
  site.faults().userFormComesBack = true;
  std::optional<bool> result;
  // Spawned rather than awaited through attempt(), since the window has to be observed while the
  // attempt is still running.
  auto t = spawn("auto", attemptInto(engine.get(), &result));
  ASSERT_TRUE(spinUntil([&] { return peer().hostWindow().onScreen(); }, 30s));
  EXPECT_FALSE(engine->isLoginWindowOpen());  // shown, not yet the user's
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }, 40s));
  EXPECT_FALSE(*result);
  EXPECT_TRUE(logHas("auto-innlogging: samme skjema 3 ganger uten fremgang — gir opp"));
  // Two fills hand the window over; three more of the same form end the attempt.
  EXPECT_TRUE(spinUntil([&] { return posts(site.hosts().signIn, "/u/login/identifier") == 5u; }, 3s));
  // Giving up leaves the window on screen and turns the open flag from false to true: from here on
  // it is the user's.
  EXPECT_TRUE(peer().hostWindow().onScreen());
  EXPECT_TRUE(engine->isLoginWindowOpen());
}

TEST_F(AutoLoginTest, AWindowTheUserClosedIsNotLeftFlaggedOpen) {
  lapseAll();
  enableAutoLogin();
  site.faults().userFormComesBack = true;
  std::optional<bool> result;
  auto t = spawn("auto", attemptInto(engine.get(), &result));
  ASSERT_TRUE(spinUntil([&] { return peer().hostWindow().onScreen(); }, 30s));
  // Closed while the attempt is still going. Its end must then not set the open flag, as it does
  // in the test above where the window stays up.
  peer().hostWindow().close();
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }, 40s));
  EXPECT_FALSE(*result);
  EXPECT_FALSE(peer().hostWindow().onScreen());
  EXPECT_FALSE(engine->isLoginWindowOpen());
}

TEST_F(AutoLoginTest, OpeningTheLoginWindowStopsTheAttemptAtOnce) {
  lapseAll();
  enableAutoLogin();
  // With a captcha that never gets its value the attempt keeps waiting at the user-name form,
  // which leaves time to open the window in the middle of it.
  site.captcha().mode = CaptchaSettings::Mode::NeverFilled;
  std::optional<bool> result;
  auto t = spawn("auto", attemptInto(engine.get(), &result));
  ASSERT_TRUE(spinUntil([&] { return site.countRequests(site.hosts().signIn, "/u/login/identifier") > 0; }, 15s));
  spinFor(500ms);
  engine->openLogin();
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }, 2s));
  EXPECT_FALSE(*result);
  EXPECT_TRUE(engine->isLoginWindowOpen());
  EXPECT_TRUE(peer().hostWindow().onScreen());
  spinFor(3s);  // long past the forced step: nothing is typed into the user's page
  EXPECT_EQ(posts(site.hosts().signIn, "/u/login/identifier"), 0u);
  // Yielding to the user is not a failure, so neither wording for giving up may appear in the log.
  EXPECT_FALSE(logHas("gir opp"));
  EXPECT_FALSE(logHas("ga opp"));
}

TEST_F(AutoLoginTest, TheAccountIsNeverTypedIntoALookAlikeSignInHost) {
  enableAutoLogin();
  site.faults().lookAlikeSignIn = true;
  site.captcha().mode = CaptchaSettings::Mode::None;
  site.captcha().required = false;
  EngineTimings t = fastTimings();
  // Eight waits and the forced step make nine, so six steps remain in which a filler that accepted
  // this host would have submitted the form.
  t.autoLoginSteps = 15;  // past the eight captcha waits and the forced step
  peer().setTimings(t);
  EXPECT_FALSE(attempt());
  // Shows that the look-alike form really was reached; without this the zero submissions below
  // would prove nothing.
  EXPECT_GT(site.countRequests(site.hosts().lookAlikeSignIn, "/u/login/identifier"), 0u);
  EXPECT_EQ(posts(site.hosts().lookAlikeSignIn, "/u/login/identifier"), 0u);
  EXPECT_TRUE(logHas("auto-innlogging: ga opp etter ~210 s (Turnstile/ingen fremgang)"));
  EXPECT_FALSE(engine->isLoginWindowOpen());
}

TEST_F(AutoLoginTest, TheAccountIsFilledOnlyOverTheSignInAddresssScheme) {
  lapseAll();
  site.captcha().mode = CaptchaSettings::Mode::None;
  ASSERT_TRUE(loadAndWait(*engine, site.loginUrl()));  // ends on the sign-in host's user-name form
  // A copy that differs from the current settings in the sign-in address alone, so the page stays
  // the same and the expected address decides the reply.
  HostSettings https = HostSettings::current();
  https.signInURL = "https://" + site.hosts().signIn;
  auto filler = [&](const HostSettings& hosts) {
    return runTask(web::evaluateText(GRef<WebKitWebView>::share(peer().webView()),
                                     pageScripts::autoLogin(hosts, "kari", "pw", true), pageScripts::world));
  };
  // The refusal is checked first, while the field is still empty; the same page is then filled
  // under the current settings, so the form itself was not the obstacle.
  EXPECT_EQ(filler(https), "waiting");
  EXPECT_EQ(evalPage(*engine, "document.querySelector('#username').value"), "");
  EXPECT_EQ(filler(HostSettings::current()), "filled-user");
}

TEST_F(AutoLoginTest, TheFillerReadsTheLoginPageNotThePageBeforeIt) {
  signIn();
  lapseAll();
  enableAutoLogin();
  ASSERT_TRUE(loadAndWait(*engine, site.siteUrl() + "/"));  // a page the filler would call "done"
  // Keeps the earlier page up for a while after the login load begins. A filler reading too soon
  // would report success there with no password sent, which the single password submission below
  // rules out.
  site.faults().slowLoginRedirectMs = 1500;
  site.clearRequests();
  EXPECT_TRUE(attempt());
  EXPECT_EQ(posts(site.hosts().signIn, "/u/login/password"), 1u);
  EXPECT_EQ(site.liveSessions(), 1u);
}

TEST_F(AutoLoginTest, AVerificationWhoseAutomaticLoginFailsSaysSo) {
  lapseAll();
  enableAutoLogin();
  site.setAccount(site.user(), "another password");
  // The verification starts the automatic login by itself once it finds the session lapsed; the
  // changed password makes that login fail.
  runTask(engine->verifyLogin(), 60s);
  EXPECT_EQ(engine->loginStatus(), SASLoginStatus::loggedOut);
  auto got = log.settle();
  // Exactly one message: the failed login and the logged-out result must not each announce
  // themselves.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body,
            "Automatisk innlogging feilet — sjekk EuroBonus-detaljene i Innstillinger. Søkene får ingen data før du er "
            "innlogget igjen.");
}

}  // namespace
}  // namespace tv::test
