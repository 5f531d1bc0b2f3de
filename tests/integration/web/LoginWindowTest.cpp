// The login window: opening it, leaving it by the done button or the close control, and whether
// the engine counts the sign-in as completed.
#include <gtest/gtest.h>

#include "Screenshot.hpp"
#include "WebTestEnv.hpp"
#include "engine/LegContract.hpp"
#include "engine/web/LoginWindow.hpp"
#include "engine/web/PageLoader.hpp"
#include "platform/HostRules.hpp"
#include "platform/web/LoadEvents.hpp"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

class RecordingSide : public PollingSide {
public:
  bool isRunning() const override { return false; }
  void clearLastRevivalAttempt() override { ++cleared; }
  Task<void> loginFollowUp() override {
    ++followUps;
    co_return;
  }
  int cleared = 0;
  int followUps = 0;
};

class LoginWindowTest : public WebTest {
protected:
  void SetUp() override {
    setPollingSide(&side);
    startEngine();
    engine->signalLoginWindowClosed().connect([this] { ++closedSignals; });
  }
  void TearDown() override { setPollingSide(nullptr); }

  // Opens the window and waits until the login page's round ended on a page of `host`.
  void openAndSettleOn(const std::string& host) {
    auto before = peer().loader().latest();
    engine->openLogin();
    ASSERT_TRUE(spinUntil(
        [&] {
          const char* uri = webkit_web_view_get_uri(peer().webView());
          auto load = peer().loader().latest();
          return load > before && peer().loader().committed(load) && uri && hostRules::hostOf(uri) == host &&
                 !webkit_web_view_is_loading(peer().webView());
        },
        15s));
  }
  void pressDone() {
    peer().hostWindow().doneButton().activate();
    ASSERT_TRUE(spinUntil([&] { return side.followUps > 0; }));
  }

  RecordingSide side;
  int closedSignals = 0;  // the application's cue to give the focus to its own window
};

TEST_F(LoginWindowTest, ASignInRoundThatEndsOnTheWebsiteCompletesTheLogin) {
  signIn();
  site.lapseSession();  // the single sign-on lives: the login page passes the sign-in host and returns
  site.clearRequests();
  openAndSettleOn(site.hosts().site);
  EXPECT_TRUE(engine->isLoginWindowOpen());
  EXPECT_TRUE(peer().hostWindow().onScreen());
  EXPECT_TRUE(logHas("innlogging: vindu aapnet"));
  pressDone();
  EXPECT_FALSE(engine->isLoginWindowOpen());
  EXPECT_FALSE(peer().hostWindow().onScreen());
  EXPECT_EQ(engine->loginStatus(), SASLoginStatus::checking);
  EXPECT_TRUE(peer().lastSessionRefresh());
  EXPECT_TRUE(logHas("innlogging: vindu lukket — auth0-runde fullfoert, oekten regnes fersk"));
  EXPECT_TRUE(spinUntil([&] { return !keyring.itemsOf(Keychain::cookieService).empty(); }));
  EXPECT_EQ(side.cleared, 1);
  EXPECT_EQ(side.followUps, 1);
  EXPECT_EQ(closedSignals, 1);
  // The done button hid the window; no closing follows, so nothing finishes twice.
  spinFor(200ms);
  EXPECT_EQ(side.followUps, 1);
  EXPECT_EQ(closedSignals, 1);
}

TEST_F(LoginWindowTest, LeavingWithoutACompletedRoundAssumesNothing) {
  struct Case {
    const char* name;
    bool signedIn;
    bool lapseSignIn;
    const char* note;
  };
  for (Case c : {Case{"already logged in", true, false, "(auth besoekt: false)"},
                 Case{"still on the sign-in form", false, true, "(auth besoekt: true)"}}) {
    SCOPED_TRACE(c.name);
    side = RecordingSide();
    stopEngine();
    startEngine();
    if (c.signedIn) signIn();
    if (c.lapseSignIn) {
      site.lapseSession();
      site.lapseSignIn();
    }
    site.clearRequests();
    state.setLoginStatus(SASLoginStatus::unknown);
    openAndSettleOn(c.signedIn ? site.hosts().site : site.hosts().signIn);
    pressDone();
    EXPECT_EQ(engine->loginStatus(), SASLoginStatus::unknown);
    EXPECT_FALSE(peer().lastSessionRefresh());
    EXPECT_TRUE(logHas(std::string("innlogging: vindu lukket UTEN fullfoert auth0-runde ") + c.note +
                       " — antar ingenting, bekrefter"));
    EXPECT_EQ(side.cleared, 1);
    EXPECT_TRUE(keyring.itemsOf(Keychain::cookieService).empty());
  }
}

TEST_F(LoginWindowTest, TheCloseControlFinishesOnceAndOnlyAnOpenWindow) {
  openAndSettleOn(site.hosts().signIn);
  peer().hostWindow().close();
  ASSERT_TRUE(spinUntil([&] { return side.followUps == 1; }));
  EXPECT_FALSE(engine->isLoginWindowOpen());
  EXPECT_FALSE(peer().hostWindow().onScreen());
  EXPECT_EQ(closedSignals, 1);
  // A window shown without the flag (as the automatic login shows it) closes without a follow-up.
  peer().hostWindow().showQuietly();
  ASSERT_TRUE(spinUntil([&] { return peer().hostWindow().onScreen(); }));
  peer().hostWindow().close();
  spinFor(300ms);
  EXPECT_EQ(side.followUps, 1);
  EXPECT_EQ(closedSignals, 1) << "the user never had that window: the focus stays where it is";
  EXPECT_EQ(evalPage(*engine, "innerWidth + 'x' + innerHeight"), "1280x888");
}

TEST_F(LoginWindowTest, OpeningTwiceLoadsTheLoginPageTwice) {
  openAndSettleOn(site.hosts().signIn);
  openAndSettleOn(site.hosts().signIn);
  ASSERT_TRUE(spinUntil([&] { return site.countRequests(site.hosts().site, "/auth/login") == 2; }));
  EXPECT_EQ(logCount("innlogging: vindu aapnet"), 2u);
}

TEST_F(LoginWindowTest, AnAddressOnALookAlikeHostIsNotTheWebsite) {
  signIn();
  site.lapseSession();
  openAndSettleOn(site.hosts().site);
  ASSERT_TRUE(loadAndWait(*engine, "http://" + site.hosts().lookAlikeSite + "/"));
  pressDone();
  EXPECT_TRUE(logHas("UTEN fullfoert auth0-runde (auth besoekt: true)"));
}

TEST_F(LoginWindowTest, AWebsitePageUnderAuthIsNotACompletedRound) {
  signIn();
  site.lapseSession();
  state.setLoginStatus(SASLoginStatus::unknown);
  openAndSettleOn(site.hosts().site);
  // The sign-in host was passed, but the page is still in the website's own sign-in path.
  ASSERT_TRUE(loadAndWait(*engine, site.siteUrl() + "/auth/pending"));
  pressDone();
  EXPECT_TRUE(logHas("UTEN fullfoert auth0-runde (auth besoekt: true)"));
  EXPECT_EQ(engine->loginStatus(), SASLoginStatus::unknown);
  EXPECT_FALSE(peer().lastSessionRefresh());
}

// On a small screen the window is made narrower than the page; the instructions give way and the
// done button stays inside the window.
TEST_F(LoginWindowTest, TheWindowCanBeMade800WideWithItsDoneButtonInside) {
  LoginWindow& window = peer().hostWindow();
  window.set_default_size(800, 700);
  openAndSettleOn(site.hosts().signIn);
  // The surface is the window on screen, its resize borders included.
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window.gobj()));
  ASSERT_TRUE(spinUntil([&] { return surface && gdk_surface_get_width(surface) == 800; }, 5s))
      << "the window is " << (surface ? gdk_surface_get_width(surface) : 0) << " px wide";
  graphene_rect_t done;
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(window.doneButton().gobj()), GTK_WIDGET(window.gobj()), &done));
  EXPECT_GT(done.size.width, 0);
  EXPECT_GE(done.origin.x, 0);
  EXPECT_LE(done.origin.x + done.size.width, window.get_width());
  graphene_rect_t label;
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(window.instructions().gobj()), GTK_WIDGET(window.gobj()), &label));
  EXPECT_LE(label.origin.x + label.size.width, done.origin.x);
  spinFor(300ms);
  EXPECT_NE(saveScreenshot(GTK_WIDGET(window.gobj()), "login-window-800"), "");
  pressDone();
}

}  // namespace
}  // namespace tv::test
