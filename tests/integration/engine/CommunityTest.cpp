// Shared hits through the application state against a local stand-in for the service, and the
// pass's reports to it.
#include <gtest/gtest.h>

#include "EngineEnv.hpp"
#include "FakeCommunity.hpp"
#include "FareTexts.hpp"
#include "SampleRecords.hpp"
#include "RunTask.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"

using namespace tv;
using namespace tv::test;
using namespace std::chrono_literals;

namespace {

class CommunityTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Database::shared().set("community_url", service.base());
    Search s = sample::watcher("OSL", "BKK", day(1), day(30));
    s.includePartners = true;
    watcherId = addWatcher(s);
    AppState::shared().reload();
  }
  void refresh() { runTask(AppState::shared().refreshCommunity()); }
  const std::vector<Match>& shown() { return AppState::shared().communityHits(); }
  std::vector<Match> storedShared() {
    std::vector<Match> out;
    for (const auto& m : Database::shared().recentMatches(100)) {
      if (m.searchId == -1) out.push_back(m);
    }
    return out;
  }

  FakeCommunity service;
  std::int64_t watcherId = 0;
};

}  // namespace

TEST_F(CommunityTest, AFreshSharedHitIsNotifiedAndRecordedOnce) {
  // Ten minutes old counts as fresh; the test with an old hit uses 31 minutes.
  service.hits = {sharedHit("CPH-BKK", day(3), "business", dateNow() - 600)};
  refresh();

  auto got = service.requestsTo("GET", "/v1/hits");
  ASSERT_EQ(got.size(), 1u);
  // The OSL watcher asks for CPH-BKK as well, so hits on that route can match it.
  EXPECT_NE(got[0].query.find("CPH-BKK"), std::string::npos) << got[0].query;
  auto stored = storedShared();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(stored[0].isCommunity);
  EXPECT_EQ(stored[0].cabin, "business");
  // The seen record is kept per fare and cabin: day, route and flight, then "#" and the cabin. Its
  // value holds the set of cabins and the route.
  std::string k = day(3) + "-CPH-BKK-SK973#business";
  auto seen = Database::shared().seenCabins(-1);
  ASSERT_TRUE(seen.contains(k));
  EXPECT_EQ(seen.at(k).first, (std::set<std::string>{"business"}));
  EXPECT_EQ(seen.at(k).second, "CPH-BKK");
  EXPECT_TRUE(shown().empty()) << "recorded hits leave the shared list for the stored ones";
  bool inMatches = false;
  for (const auto& m : AppState::shared().matches()) inMatches = inMatches || m.isCommunity;
  EXPECT_TRUE(inMatches);
  // The log also holds notifications from earlier tests, so counts start from notesBefore.
  auto notes = waitForNotifications(notesBefore + 1);
  ASSERT_EQ(notes.size(), notesBefore + 1);
  EXPECT_EQ(notes.back().summary, "👥 Fellesskapet fant: From CPH → To BKK");

  refresh();
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(storedShared().size(), 1u);
  // settledNotifications gives late notifications 300 ms to arrive before it counts, so a second
  // one would be seen.
  EXPECT_EQ(settledNotifications(notesBefore).size(), 1u) << "notified once";
}

// One refresh's fresh hits are stored together, in one transaction, and told only once it holds:
// here the commit breaks over the first of three hits (a deferred constraint a trigger violates),
// so none of them is kept or told; the next refresh that commits keeps and tells all three.
TEST_F(CommunityTest, ARefreshStoresItsFreshHitsInOneTransactionAndTellsThemAfterIt) {
  service.hits = {sharedHit("CPH-BKK", day(3), "business", dateNow() - 60),
                  sharedHit("CPH-BKK", day(4), "business", dateNow() - 60),
                  sharedHit("CPH-BKK", day(5), "business", dateNow() - 60)};
  auto& db = Database::shared();
  // SQLite normally leaves foreign keys unchecked until a connection turns them on; without this
  // the trigger's row would be accepted.
  ASSERT_TRUE(db.execute("PRAGMA foreign_keys = ON"));
  ASSERT_TRUE(db.execute("CREATE TABLE lost_parent (id INTEGER PRIMARY KEY)"));
  // Being deferred, the constraint lets the insert through and fails at COMMIT. An immediate one
  // would fail the insert itself and test another path.
  ASSERT_TRUE(db.execute("CREATE TABLE lost_child (pid INTEGER REFERENCES lost_parent(id) DEFERRABLE INITIALLY DEFERRED)"));
  // Only the hit of day 3 fires the trigger, and lost_parent is empty, so row 1 has no parent.
  // With a transaction per hit, days 4 and 5 would be kept; that nothing is stored shows that the
  // three share one.
  ASSERT_TRUE(db.execute("CREATE TRIGGER lost_commit AFTER INSERT ON matches WHEN NEW.key = '" + day(3) +
                         "-CPH-BKK-SK973' BEGIN INSERT INTO lost_child VALUES (1); END"));
  refresh();
  EXPECT_TRUE(storedShared().empty());
  EXPECT_TRUE(db.seenCabins(-1).empty());
  // The hits stay in the list and are not marked as seen, which lets the next refresh take them as
  // new.
  EXPECT_EQ(shown().size(), 3u);
  EXPECT_TRUE(settledNotifications(notesBefore).empty());

  ASSERT_TRUE(db.execute("DROP TRIGGER lost_commit"));
  refresh();
  EXPECT_EQ(storedShared().size(), 3u);
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(settledNotifications(notesBefore).size(), 3u);
}

// Anyone can post to the service: a reply full of fresh hits must not cover the desktop with
// notifications. Ten are told; the rest are stored and shown all the same, never told later.
TEST_F(CommunityTest, ARefreshTellsOfTenFreshHitsAtMostAndStoresTheRest) {
  g_mkdir_with_parents(home.appDir().c_str(), 0700);
  service.hits = nlohmann::json::array();
  for (int i = 0; i < 5000; ++i) {
    auto h = sharedHit("CPH-BKK", day(3 + i % 20), "business", dateNow() - 60);
    h["key"] = day(3 + i % 20) + "-CPH-BKK-SK" + std::to_string(1000 + i);
    service.hits.push_back(std::move(h));
  }
  refresh();

  std::int64_t stored = 0;
  Database::shared().query("SELECT COUNT(*) FROM matches WHERE search_id = -1", {},
                           [&](const SqlRow& r) { stored = r.int64(0); });
  EXPECT_EQ(stored, 1000) << "every hit taken from the reply is stored";
  auto told = settledNotifications(notesBefore);
  ASSERT_EQ(told.size(), 10u);
  EXPECT_EQ(told.front().body.find("Business · 2 seter"), 0u) << told.front().body;
  std::string log = readFile(home.appDir() + "/ui.log");
  EXPECT_NE(log.find("delte treff: 990 ferske treff lagret uten varsel (hoeyst 10 varsler per oppdatering)"),
            std::string::npos) << log;

  refresh();
  EXPECT_EQ(settledNotifications(notesBefore).size(), 10u) << "the untold ones are known from now on";
}

// A store that runs out of room in the middle of a refresh's writes (its connection limited to the
// pages it has, as a full disk would) keeps none of them, not even the seen rows written after the
// failure, so the next refresh that can write still stores and tells the hits.
TEST_F(CommunityTest, ARefreshOverAFullStoreKeepsNothingAndTheNextOneTellsTheHits) {
  service.hits = nlohmann::json::array();
  for (int i = 0; i < 8; ++i) {
    auto h = sharedHit("CPH-BKK", day(3), "business", dateNow() - 60);
    h["key"] = day(3) + "-CPH-BKK-SK" + std::to_string(100 + i);
    h["stopsText"] = std::string(900, 's');  // long rows: the few free pages fill at once
    service.hits.push_back(std::move(h));
  }
  auto& db = Database::shared();
  std::int64_t pages = 0;
  db.query("PRAGMA page_count", {}, [&](const SqlRow& r) { pages = r.int64(0); });
  ASSERT_TRUE(db.execute("PRAGMA max_page_count = " + std::to_string(pages + 1)));
  refresh();
  EXPECT_TRUE(storedShared().empty());
  EXPECT_TRUE(db.seenCabins(-1).empty());
  EXPECT_TRUE(settledNotifications(notesBefore).empty());

  ASSERT_TRUE(db.execute("PRAGMA max_page_count = 1073741823"));
  refresh();
  EXPECT_EQ(storedShared().size(), 8u);
  EXPECT_EQ(db.seenCabins(-1).size(), 8u);
  EXPECT_EQ(settledNotifications(notesBefore).size(), 8u);
}

TEST_F(CommunityTest, ASeatSharedTwiceIsOneHitAndOneNotification) {
  auto hit = sharedHit("CPH-BKK", day(3), "business", dateNow() - 60);
  // Both copies come in one answer, so the second must be recognised before any later refresh
  // could find the first in the store.
  service.hits = {hit, hit};
  refresh();
  EXPECT_EQ(storedShared().size(), 1u);
  EXPECT_EQ(Database::shared().seenCabins(-1).size(), 1u);
  EXPECT_EQ(settledNotifications(notesBefore).size(), 1u);
}

TEST_F(CommunityTest, TheSharedListKeepsTheFirstHitPerFareAndCabin) {
  // About an hour old, so the hits stay in the list instead of being recorded. The two business
  // hits differ in seats, 2 and 4, and the result of 2 shows that the first in the answer wins.
  auto old = sharedHit("CPH-BKK", day(3), "business", dateNow() - 3600, 2);
  auto again = sharedHit("CPH-BKK", day(3), "business", dateNow() - 3700, 4);
  service.hits = {old, again, sharedHit("CPH-BKK", day(3), "first", dateNow() - 3600)};
  // The watcher asks for both cabins, so the hit in "first" is not dropped for its cabin.
  Database::shared().execute("UPDATE searches SET cabins = 'business,first' WHERE id = ?", {watcherId});
  AppState::shared().reload();
  refresh();
  ASSERT_EQ(shown().size(), 2u);
  EXPECT_EQ(shown()[0].seats, 2);
  EXPECT_EQ(shown()[1].cabin, "first");
}

TEST_F(CommunityTest, AnOldSharedHitIsShownButNeverNotifiedOrStored) {
  service.hits = {sharedHit("CPH-BKK", day(3), "business", dateNow() - 31 * 60)};
  refresh();
  ASSERT_EQ(shown().size(), 1u);
  // A hit that is only listed has search id 0; a recorded one has -1.
  EXPECT_EQ(shown()[0].searchId, 0);
  EXPECT_TRUE(storedShared().empty());
  EXPECT_TRUE(settledNotifications(notesBefore).empty());
}

TEST_F(CommunityTest, AfterClearAllARecordedHitReturnsToTheListButIsNotNotifiedAgain) {
  service.hits = {sharedHit("CPH-BKK", day(3), "business", dateNow() - 60)};
  refresh();
  ASSERT_EQ(storedShared().size(), 1u);
  // Only the matches are deleted. The hit is 60 s old and would count as fresh, yet it is neither
  // stored nor notified again, because it has been seen before.
  Database::shared().execute("DELETE FROM matches");
  AppState::shared().reload();
  refresh();
  EXPECT_EQ(shown().size(), 1u);
  EXPECT_TRUE(storedShared().empty());
  EXPECT_EQ(settledNotifications(notesBefore).size(), 1u);
}

TEST_F(CommunityTest, OnlyHitsOfEnabledWatchersAreShown) {
  Search arn;
  arn.origin = "OSL";
  arn.destination = "ARN";
  arn.dateFrom = day(1);
  arn.dateTo = day(30);
  auto off = addWatcher(arn);
  Database::shared().toggleSearch(off);
  AppState::shared().reload();
  // One hit for the watcher switched off, one that fits, and one with an empty day: only the
  // second may be shown.
  service.hits = {sharedHit("OSL-ARN", day(3), "business", dateNow() - 3600),
                  sharedHit("CPH-BKK", day(3), "business", dateNow() - 3600),
                  sharedHit("CPH-BKK", "", "business", dateNow() - 3600)};
  refresh();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].route, "CPH-BKK");
}

TEST_F(CommunityTest, SharingOffEmptiesTheListWithoutAsking) {
  service.hits = {sharedHit("CPH-BKK", day(3), "business", dateNow() - 3600)};
  refresh();
  ASSERT_EQ(shown().size(), 1u);
  Database::shared().set("share_hits", "0");
  refresh();
  EXPECT_TRUE(shown().empty());
  // The count is still that of the first refresh, so the second sent no request.
  EXPECT_EQ(service.requestsTo("GET", "/v1/hits").size(), 1u);
}

TEST_F(CommunityTest, SharingSwitchedOffDuringTheFetchShowsAndRecordsNothing) {
  // One fresh and one old hit, so both outcomes are covered: the first would be stored and
  // notified, the second listed.
  service.hits = {sharedHit("CPH-BKK", day(3), "business", dateNow() - 60),
                  sharedHit("CPH-BKK", day(4), "business", dateNow() - 3600)};
  // The setting changes after the request has gone out, so reading it only before the fetch would
  // not be enough.
  service.onFetch = [] { Database::shared().set("share_hits", "0"); };
  refresh();
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(storedShared().empty());
  EXPECT_TRUE(settledNotifications(notesBefore).empty());
}

TEST_F(CommunityTest, APassReportsItsNewHitsAndSoldOutCabinsThenRefreshes) {
  std::string one = compactDay(1);
  std::vector<FlightSpec> flights = {flightOn(day(1), "OSL", "BKK", "SK1", {{"business", 2}})};
  // The lambda holds flights by reference, so changing the vector changes what the next pass
  // finds. Days other than the first answer with an empty list.
  engine.answer = [&](const std::string&, const std::string&, const std::string& d) {
    return std::optional<std::string>(awardText(d == one ? flights : std::vector<FlightSpec>{}));
  };
  Database::shared().execute("UPDATE searches SET date_to = ? WHERE id = ?", {day(2), watcherId});
  pass();
  // The refresh comes after the report of new hits, so once its GET is seen the POST can be read
  // without a wait.
  ASSERT_TRUE(spinUntil([&] { return service.requestsTo("GET", "/v1/hits").size() == 1; }, 5s));
  auto posts = service.requestsTo("POST", "/v1/hits");
  ASSERT_EQ(posts.size(), 1u);
  auto body = nlohmann::json::parse(posts[0].body);
  ASSERT_EQ(body["hits"].size(), 1u);
  EXPECT_EQ(body["hits"][0]["key"], day(1) + "-OSL-BKK-SK1");
  EXPECT_EQ(body["hits"][0]["cabin"], "business");

  // The seat found by the first pass is now missing from the answer, which the next pass takes as
  // sold out.
  flights.clear();
  pass();
  // The sold-out report runs as a task of its own, beside the end-of-pass refresh.
  ASSERT_TRUE(spinUntil([&] {
    return service.requestsTo("GET", "/v1/hits").size() == 2 && !service.requestsTo("POST", "/v1/soldout").empty();
  }, 5s));
  auto soldOut = service.requestsTo("POST", "/v1/soldout");
  ASSERT_EQ(soldOut.size(), 1u);
  auto notice = nlohmann::json::parse(soldOut[0].body);
  EXPECT_EQ(notice, (nlohmann::json{{"key", day(1) + "-OSL-BKK-SK1"}, {"cabin", "business"}}));
  EXPECT_EQ(service.requestsTo("POST", "/v1/hits").size(), 1u) << "a pass without new hits posts nothing";
}

// The watcher's writes do not survive their commit (here a deferred constraint that a trigger
// breaks, as a full disk would): the user hears of nothing the store does not hold, no report goes
// out, nothing is counted, and the next pass that commits tells it all once.
TEST_F(CommunityTest, AFailedCommitNotifiesReportsAndCountsNothing) {
  std::string one = compactDay(1);
  std::vector<FlightSpec> flights = {flightOn(day(1), "OSL", "BKK", "SK1", {{"business", 2}})};
  engine.answer = [&](const std::string&, const std::string&, const std::string& d) {
    return std::optional<std::string>(awardText(d == one ? flights : std::vector<FlightSpec>{}));
  };
  auto& db = Database::shared();
  db.execute("UPDATE searches SET date_to = ? WHERE id = ?", {day(2), watcherId});
  ASSERT_EQ(pass().newAlerts, 1);
  ASSERT_TRUE(spinUntil([&] { return service.requestsTo("GET", "/v1/hits").size() == 1; }, 5s));
  // A new baseline, so the notification of the first pass is left out of the later counts.
  const auto notesAfterFirst = waitForNotifications(notesBefore + 1).size();

  ASSERT_TRUE(db.execute("PRAGMA foreign_keys = ON"));
  ASSERT_TRUE(db.execute("CREATE TABLE lost_parent (id INTEGER PRIMARY KEY)"));
  ASSERT_TRUE(db.execute("CREATE TABLE lost_child (pid INTEGER REFERENCES lost_parent(id) DEFERRABLE INITIALLY DEFERRED)"));
  // No WHEN clause here: any insert into matches breaks the commit.
  ASSERT_TRUE(db.execute("CREATE TRIGGER lost_commit AFTER INSERT ON matches BEGIN INSERT INTO lost_child VALUES (1); END"));
  // SK1 sells out, SK2 is new: one sold-out finding and one new hit, both in the lost transaction.
  flights = {flightOn(day(1), "OSL", "BKK", "SK2", {{"business", 4}})};
  auto lost = pass();
  // A pass whose commit failed still ends with a refresh. Waiting for it gives a wrongly sent
  // report time to show up before the checks below.
  ASSERT_TRUE(spinUntil([&] { return service.requestsTo("GET", "/v1/hits").size() == 2; }, 5s));
  EXPECT_EQ(lost.newAlerts, 0);
  EXPECT_EQ(lost.soldOut, 0);
  // Only SK1 from the first pass; the rows of the failed pass were rolled back.
  EXPECT_EQ(db.recentMatches(100).size(), 1u);
  EXPECT_EQ(settledNotifications(notesAfterFirst).size(), 0u);
  EXPECT_TRUE(service.requestsTo("POST", "/v1/soldout").empty());
  EXPECT_EQ(service.requestsTo("POST", "/v1/hits").size(), 1u);  // the first pass's report only

  ASSERT_TRUE(db.execute("DROP TRIGGER lost_commit"));
  auto kept = pass();
  EXPECT_EQ(kept.newAlerts, 1);
  EXPECT_EQ(kept.soldOut, 1);
  // A sold-out finding is stored as a match of its own: SK1 found, SK2 found and SK1 sold out make
  // three.
  EXPECT_EQ(db.recentMatches(100).size(), 3u);
  auto notes = settledNotifications(notesAfterFirst);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].summary, "✈️ Ny bonusreise: City OSL → City BKK");
  EXPECT_EQ(notes[1].summary, "🔴 Utsolgt");
  // The sold-out report runs as a separate task, so it may arrive after the pass has returned.
  ASSERT_TRUE(spinUntil([&] { return service.requestsTo("POST", "/v1/soldout").size() == 1; }, 5s));
}
