// The application state against a real store file: the initialiser's settings, onboarding, the
// watched routes, the direction of a hit, today's new hits and adding a watcher.
#include <gtest/gtest.h>

#include <clocale>

#include "RunTask.hpp"
#include "SampleRecords.hpp"
#include "TempHome.hpp"
#include "engine/Worker.hpp"
#include "models/DateFmt.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"

using namespace tv;

namespace {

class AppStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    Database::resetShared();
    AppState::resetShared();
    // Sharing off: the pass that adding a watcher starts must not reach a network.
    Database::shared().set("share_hits", "0");
  }
  void TearDown() override {
    test::spinUntil([] { return !Worker::shared().isRunning(); }, std::chrono::seconds(5));
    Database::resetShared();
    AppState::resetShared();
  }
  AppState& state() { return AppState::shared(); }
  // The next shared() runs the initialiser again, over what the store holds now.
  AppState& restarted() {
    AppState::resetShared();
    return AppState::shared();
  }
  std::int64_t add(const std::string& origin, const std::string& dest, bool roundTrip, bool enabled = true) {
    Search s = test::sample::watcher(origin, dest, "2030-01-01", "2030-01-31");
    if (roundTrip) s = test::sample::roundTrip(s, "2030-02-01", "2030-02-28");
    auto id = Database::shared().addSearch(s).value_or(0);
    if (!enabled) Database::shared().toggleSearch(id);
    return id;
  }
  Match hit(std::int64_t searchId, const std::string& route) { return test::sample::hit(searchId, route, "2030-01-05"); }

  test::TempHome home;
};

}  // namespace

TEST_F(AppStateTest, AFirstStartOnAnEmptyStore) {
  auto& s = restarted();
  EXPECT_TRUE(s.searches().empty());
  EXPECT_TRUE(s.matches().empty());
  EXPECT_TRUE(s.matchCounts().empty());
  EXPECT_TRUE(s.communityHits().empty());
  EXPECT_FALSE(s.lastPoll());
  EXPECT_FALSE(s.onboarded());
  EXPECT_TRUE(s.notifyOn());
  EXPECT_EQ(s.pollIntervalMin(), 10);
}

TEST_F(AppStateTest, TheInitialiserReadsItsSettings) {
  struct Case {
    const char* key;
    std::optional<const char*> value;
    double interval;
    bool notify;
    bool onboarded;
  };
  const Case cases[] = {
      {"poll_interval_min", "30.0", 30, true, false}, {"poll_interval_min", "5", 5, true, false},
      {"poll_interval_min", "abc", 10, true, false},  {"poll_interval_min", "", 10, true, false},
      {"poll_interval_min", " 5", 10, true, false},   {"native_notify", "0", 10, false, false},
      {"native_notify", "yes", 10, false, false},     {"native_notify", "1", 10, true, false},
      {"onboarded", "1", 10, true, true},             {"onboarded", "true", 10, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + *c.value);
    Database::shared().execute("DELETE FROM kv WHERE key IN ('poll_interval_min','native_notify','onboarded')");
    Database::shared().set(c.key, *c.value);
    auto& s = restarted();
    EXPECT_EQ(s.pollIntervalMin(), c.interval);
    EXPECT_EQ(s.notifyOn(), c.notify);
    EXPECT_EQ(s.onboarded(), c.onboarded);
  }
}

TEST_F(AppStateTest, FivePointZeroReadsAsFiveUnderANorwegianLocale) {
  std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "nb_NO.UTF-8")) GTEST_SKIP() << "nb_NO.UTF-8 is not generated";
  Database::shared().set("poll_interval_min", "5.0");
  double got = restarted().pollIntervalMin();
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(got, 5);
}

TEST_F(AppStateTest, FinishingTheOnboardingStoresTheFlag) {
  int signals = 0;
  auto conn = state().signalOnboarded().connect([&] { ++signals; });
  state().finishOnboarding();
  conn.disconnect();
  EXPECT_TRUE(state().onboarded());
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(Database::shared().get("onboarded"), "1");
  EXPECT_TRUE(restarted().onboarded());
}

TEST_F(AppStateTest, WatchedRoutesApplyTheHubRuleToEveryEnabledWatcher) {
  add("OSL", "BKK,ARN", true);
  add("TRD", "LHR", false, false);
  state().reload();
  EXPECT_EQ(state().watchedRoutes(), (std::vector<std::string>{"ARN-OSL", "BKK-CPH", "CPH-BKK", "OSL-ARN"}));
}

TEST_F(AppStateTest, DirectionOfAHit) {
  auto oslBkk = add("OSL", "BKK", true);
  auto oslCph = add("OSL", "CPH", true);
  auto oneWay = add("OSL", "BKK", false);
  state().reload();
  struct Case {
    std::int64_t searchId;
    const char* route;
    bool soldOut;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {oslBkk, "OSL-BKK", false, "Utreise"},
      {oslBkk, "BKK-CPH", false, "Hjemreise"},
      {oslBkk, "CPH-BKK", false, "Utreise"},
      {oslCph, "OSL-CPH", false, "Utreise"},
      {oslCph, "CPH-OSL", false, "Hjemreise"},  // from the hub, but home: not one of its destinations
      {oslBkk, "", false, "Hjemreise"},
      {oslBkk, "OSL-BKK", true, std::nullopt},
      {oneWay, "OSL-BKK", false, std::nullopt},
      {-1, "CPH-BKK", false, std::nullopt},
      {0, "CPH-BKK", false, std::nullopt},
  };
  for (const auto& c : cases) {
    Match m = hit(c.searchId, c.route);
    m.soldOut = c.soldOut;
    EXPECT_EQ(state().direction(m), c.want) << c.searchId << " " << c.route;
  }
}

TEST_F(AppStateTest, NewTodayCountsUnsoldHitsOfTheLocalDay) {
  auto id = add("OSL", "BKK", false);
  Date midnight = *DateFmt::iso.parse(DateFmt::today());
  Match early = hit(id, "OSL-BKK");
  early.foundAt = midnight + 5 * 60;
  Match yesterday = hit(id, "OSL-BKK");
  yesterday.foundAt = midnight - 5 * 60;
  Match soldOut = hit(id, "OSL-BKK");
  soldOut.soldOut = true;
  soldOut.foundAt = midnight + 60;
  for (const auto& m : {early, yesterday, soldOut}) Database::shared().recordMatch(m);
  state().reload();
  EXPECT_EQ(state().matches().size(), 3u);
  EXPECT_EQ(state().newToday(), 1);
  EXPECT_EQ(state().matchCounts().at(id), 2);
}

TEST_F(AppStateTest, AddingAWatcherStoresItEnabledAndStartsAPass) {
  Search s;
  s.origin = "OSL";
  s.destination = "ARN";
  s.dateFrom = DateFmt::today();
  s.enabled = false;
  int searchSignals = 0;
  auto conn = state().signalSearches().connect([&] { ++searchSignals; });
  state().addSearchAndRun(s);
  conn.disconnect();
  ASSERT_EQ(state().searches().size(), 1u);
  EXPECT_TRUE(state().searches()[0].enabled);
  EXPECT_GE(searchSignals, 1);
  auto id = state().searches()[0].id;
  ASSERT_TRUE(test::spinUntil([&] {
    auto all = Database::shared().listSearches();
    return !all.empty() && all[0].lastChecked && !Worker::shared().isRunning();
  })) << "the pass looked the new watcher up";
  EXPECT_EQ(state().searches()[0].id, id);
  EXPECT_TRUE(state().searches()[0].lastChecked) << "the pass's reload reached the state";
}
