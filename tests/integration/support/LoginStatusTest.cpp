// The login status value, its published holder, and the change to logged out with its notification.
#include <gtest/gtest.h>

#include <vector>

#include "NotifyRecording.hpp"
#include "engine/LoginStatus.hpp"

namespace tv {
namespace {

using S = SASLoginStatus;

// Checks the login status as a value, then as state that LoginState holds and announces, and last
// as the trigger for a notification. Setters write the status and window flag and signal each
// write; setLoggedOut() also notifies when the status was something else before. The notification
// text depends on the window flag and on whether automatic login failed, so the window must be set
// before logging out.
TEST(SASLoginStatus, EqualityComparesCaseAndExactTime) {
  struct Case {
    S a, b;
    bool equal;
  };
  const Case cases[] = {
      {S::unknown, S::unknown, true},
      {S::checking, S::checking, true},
      {S::loggedOut, S::loggedOut, true},
      {S::unknown, S::checking, false},
      {S::checking, S::loggedOut, false},
      {S::loggedIn(1000.25), S::loggedIn(1000.25), true},
      {S::loggedIn(1000), S::loggedIn(1001), false},
      {S::loggedIn(1000), S::loggedIn(1000.001), false},
      {S::loggedIn(0), S::unknown, false},
      {S::loggedIn(0), S::checking, false},
      {S::loggedIn(0), S::loggedOut, false},
  };
  // Compared in both directions, so equality must be symmetric. The loggedIn(0) rows make sure a
  // time of zero is not taken for a status that has no time.
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
  }
  EXPECT_EQ(S::loggedIn(5).confirmedAt(), 5.0);
  EXPECT_EQ(S::checking.confirmedAt(), std::nullopt);
}

// The handlers are connected after the starting values are checked, so the lists hold only later
// writes: three of the status and two of the window, repeats included.
TEST(LoginState, StartsUnknownWithTheWindowClosedAndAnnouncesEveryWrite) {
  LoginState st;
  EXPECT_EQ(st.loginStatus(), S::unknown);
  EXPECT_FALSE(st.isLoginWindowOpen());
  std::vector<S> seen;
  std::vector<bool> window;
  st.signalLoginStatus().connect([&](const S& s) { seen.push_back(s); });
  st.signalLoginWindowOpen().connect([&](bool open) { window.push_back(open); });
  st.setLoginStatus(S::checking);
  st.setLoginStatus(S::checking);  // the same value is announced too
  st.setLoginStatus(S::loggedIn(7));
  st.setLoginWindowOpen(true);
  st.setLoginWindowOpen(true);
  EXPECT_EQ(seen, (std::vector<S>{S::checking, S::checking, S::loggedIn(7)}));
  EXPECT_EQ(window, (std::vector<bool>{true, true}));
  EXPECT_EQ(st.loginStatus(), S::loggedIn(7));
  EXPECT_TRUE(st.isLoginWindowOpen());
}

// Gives the tests below the recorded notifications through log, and setSetting() to turn them off.
class LoggedOutTest : public test::NotifyTest {};

// This sentence ends every expected body. The two below end in a space because it is appended
// straight after them.
const char* kEnd = "Søkene får ingen data før du er innlogget igjen.";
const char* kWindow = "Automatisk innlogging trenger et dytt — fullfør i innloggingsvinduet som står åpent. ";
const char* kAuto = "Automatisk innlogging feilet — sjekk EuroBonus-detaljene i Innstillinger. ";

TEST_F(LoggedOutTest, BodyDependsOnTheWindowAndTheAutomaticLogin) {
  struct Case {
    S before;
    bool windowOpen;
    bool autoLoginFailed;
    std::string body;
  };
  const std::vector<Case> cases = {
      {S::loggedIn(1), false, false, kEnd},
      {S::checking, false, true, std::string(kAuto) + kEnd},
      {S::unknown, true, false, std::string(kWindow) + kEnd},
      {S::checking, true, true, std::string(kWindow) + kEnd},  // the open window wins
  };
  for (const auto& c : cases) {
    // A new state for each case makes every logout a real change, so four cases give four
    // notifications.
    LoginState st;
    st.setLoginStatus(c.before);
    st.setLoginWindowOpen(c.windowOpen);
    st.setLoggedOut(c.autoLoginFailed);
    EXPECT_EQ(st.loginStatus(), S::loggedOut);
  }
  // Read once after the loop; the notifications must come in the order of the cases, since they
  // are matched by index.
  auto got = log.settle();
  ASSERT_EQ(got.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(got[i].summary, "⚠️ Logget ut av SAS");
    EXPECT_EQ(got[i].body, cases[i].body) << "case " << i;
  }
}

TEST_F(LoggedOutTest, OnlyAChangeToLoggedOutNotifies) {
  LoginState st;
  std::size_t writes = 0;
  st.signalLoginStatus().connect([&](const S&) { ++writes; });
  st.setLoginStatus(S::loggedIn(1));
  st.setLoggedOut(false);
  st.setLoggedOut(true);  // already logged out: written again, not told again
  // The three writes are logged in, logged out, and logged out again.
  EXPECT_EQ(writes, 3u);
  st.setLoginStatus(S::checking);  // a verification starts and fails: told again
  st.setLoggedOut(false);
  // One comes from leaving the logged-in state and one from leaving checking; the repeated logout
  // adds none.
  EXPECT_EQ(log.settle().size(), 2u);
}

// The setting silences only the message: the status must still change, since other code relies on
// it.
TEST_F(LoggedOutTest, NotificationsOffStillLogsOut) {
  setSetting("native_notify", "0");
  LoginState st;
  st.setLoggedOut(true);
  EXPECT_EQ(st.loginStatus(), S::loggedOut);
  EXPECT_TRUE(log.settle().empty());
}

}  // namespace
}  // namespace tv
