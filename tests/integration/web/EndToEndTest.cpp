// From a watcher in a real store through Worker::pollOnce(), the real engine and the fake website
// to stored, notified hits; then a fare that sells out, and a session that lapses between passes.
#include <gtest/gtest.h>

#include "StateWorker.hpp"
#include "WebTestEnv.hpp"
#include "engine/Worker.hpp"
#include "models/DateFmt.hpp"
#include "store/Database.hpp"

namespace tv::test {
namespace {

using namespace std::chrono_literals;

std::string dashed(const std::string& d8) { return d8.substr(0, 4) + "-" + d8.substr(4, 2) + "-" + d8.substr(6, 2); }

class EndToEndTest : public WebTest {
protected:
  void SetUp() override {
    EngineTimings t = fastTimings();
    t.captureTimeout = 4;
    startEngine(t);
    setLegEngine(engine.get());
    setPollingSide(&worker);
    Database::shared().set("share_hits", "0");
    Database::shared().set("native_notify", "1");
  }
  void TearDown() override {
    setLegEngine(nullptr);
    setPollingSide(nullptr);
  }
  PollSummary pass() { return runTask(worker.pollOnce(), 120s); }

  // Answers of `status` to requests for `path` that came before the run's login renewal.
  int answeredBeforeTheLogin(const std::string& path, int status) {
    int n = 0;
    for (const auto& r : site.requests()) {
      if (r.host == site.hosts().site && r.path == "/auth/login") break;
      n += r.path == path && r.status == status;
    }
    return n;
  }

  // A partner watcher for OSL–BKK over four days, the site serving one business fare per day.
  std::int64_t bangkokWatcher() {
    site.setData(DataForm::Award, "OSL", "BKK", "", site.fixture("award-one-flight.json"));
    Search w;
    w.name = "Bangkok";
    w.origin = "OSL";
    w.destination = "BKK";
    w.cabins = {"business"};
    w.dateFrom = dashed(day(0));
    w.dateTo = dashed(day(3));
    w.includePartners = true;
    auto id = Database::shared().addSearch(w);
    EXPECT_TRUE(id);
    return id.value_or(0);
  }

  test::StateWorker worker;
};

TEST_F(EndToEndTest, APassFromWatcherToStoredNotifiedHitsThroughTheRealWebEngine) {
  signIn();
  auto id = std::optional<std::int64_t>(bangkokWatcher());

  PollSummary first = pass();
  EXPECT_TRUE(first.errors.empty()) << (first.errors.empty() ? "" : first.errors[0]);
  EXPECT_EQ(first.searches, 1);
  EXPECT_EQ(first.newAlerts, 4);
  auto hits = Database::shared().recentMatches(100);
  ASSERT_EQ(hits.size(), 4u);
  for (const auto& h : hits) {
    EXPECT_EQ(h.searchId, *id);
    EXPECT_EQ(h.cabin, "business");
    EXPECT_EQ(h.route, "OSL-BKK");
    EXPECT_FALSE(h.soldOut);
  }
  auto notified = log.settle();
  EXPECT_EQ(notified.size(), 4u);
  EXPECT_EQ(engine->loginStatus().kind(), SASLoginStatus::Kind::loggedIn);

  // The site drops the first day's fare: the next pass records it as sold out.
  site.setData(DataForm::Award, "OSL", "BKK", day(0), R"({"outboundFlights":[]})");
  log = NotifyLog();
  PollSummary second = pass();
  EXPECT_TRUE(second.errors.empty());
  EXPECT_EQ(second.soldOut, 1);
  EXPECT_EQ(second.newAlerts, 0);
  std::size_t soldOut = 0;
  for (const auto& h : Database::shared().recentMatches(100)) soldOut += h.soldOut;
  EXPECT_EQ(soldOut, 1u);

  // The session lapses: the third empty capture renews it silently and the pass goes on.
  site.lapseSession();
  site.clearRequests();
  PollSummary third = pass();
  EXPECT_TRUE(third.errors.empty()) << (third.errors.empty() ? "" : third.errors[0]);
  EXPECT_EQ(third.searches, 1);
  EXPECT_EQ(site.countRequests(site.hosts().site, "/auth/login"), 1u);
  EXPECT_EQ(answeredBeforeTheLogin("/award-api/flights", 401), 3);
  EXPECT_TRUE(logHas("SSO-fornyelse: OK (stille, via auth0 — fristen rullet)"));
  EXPECT_EQ(engine->loginStatus().kind(), SASLoginStatus::Kind::loggedIn);
  EXPECT_EQ(site.liveSessions(), 1u);
}

// The website answers a lapsed session's data requests with its sign-in page (a redirect to a page
// that answers 200). That page is no day's data: the run renews the login and the fares stay.
TEST_F(EndToEndTest, ASessionLapsedIntoTheSignInPageIsRenewedAndSellsNothingOut) {
  signIn();
  bangkokWatcher();
  PollSummary first = pass();
  ASSERT_EQ(first.newAlerts, 4);
  ASSERT_EQ(log.settle().size(), 4u);
  log = NotifyLog();

  site.faults().lapsedDataRedirects = true;
  site.lapseSession();
  site.clearRequests();
  PollSummary second = pass();
  EXPECT_TRUE(second.errors.empty()) << (second.errors.empty() ? "" : second.errors[0]);
  EXPECT_EQ(site.countRequests(site.hosts().site, "/auth/login"), 1u);
  EXPECT_EQ(answeredBeforeTheLogin("/logg-inn", 200), 3);
  EXPECT_TRUE(logHas("SSO-fornyelse: OK (stille, via auth0 — fristen rullet)"));
  EXPECT_EQ(engine->loginStatus().kind(), SASLoginStatus::Kind::loggedIn);
  EXPECT_EQ(second.soldOut, 0);
  EXPECT_EQ(second.newAlerts, 0);
  EXPECT_EQ(second.matches, 2);  // the two days before the renewal have no text, the retried third has
  for (const auto& h : Database::shared().recentMatches(100)) EXPECT_FALSE(h.soldOut) << h.key;
  for (const auto& n : log.settle()) ADD_FAILURE() << n.summary << " / " << n.body;
}

}  // namespace
}  // namespace tv::test
