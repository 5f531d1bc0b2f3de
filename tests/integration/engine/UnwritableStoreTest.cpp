// Passes over a store that cannot write: a full one (its connection limited to the pages it has,
// which fails as a full disk does) and a file that opens read-only. No hit is told that the store
// does not hold, nothing of a failed watcher is marked seen, and the next pass that can write
// stores and tells each hit once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <map>
#include <set>

#include "EngineEnv.hpp"
#include "FareTexts.hpp"
#include "SampleRecords.hpp"
#include "platform/NumText.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"

using namespace tv;
using namespace tv::test;

namespace {

// Sets or clears the file's immutable attribute, which binds root too; false where the file system
// has none.
bool setImmutable(const std::string& path, bool on) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return ok;
}

class UnwritableStoreTest : public EngineTest {
protected:
  void TearDown() override {
    EngineTest::TearDown();
    if (immutable) setImmutable(storePath(), false);  // or the folder cannot be removed
  }

  std::string storePath() const { return home.appDir() + "/tarvolind.sqlite"; }

  // A watcher OSL→BKK over the next two days whose first day offers `flights` flights SK1…,
  // each with business and first.
  std::int64_t addWatcherWithFlights(const std::string& dest, int flights) {
    Search s = sample::watcher("OSL", dest, day(1), day(2));
    s.cabins = {"business", "first"};
    s.includePartners = true;
    const std::int64_t id = addWatcher(s);
    offers[dest] = flights;
    return id;
  }
  void answerWithOffers() {
    engine.answer = [this](const std::string& origin, const std::string& dest, const std::string& d) {
      std::vector<FlightSpec> f;
      if (d == compactDay(1)) {
        for (int i = 1; i <= offers[dest]; ++i)
          f.push_back(flightOn(day(1), origin, dest, "SK" + std::to_string(i), {{"business", 2}, {"first", 1}}));
      }
      return std::optional<std::string>(awardText(f));
    };
  }
  std::string failedLine(std::int64_t id, const std::string& why) {
    return "søk " + num::toText(id) + ": lagring feilet — " + why;
  }
  // Per watcher and fare key: the cabins of its `seen` row and of its stored hits.
  std::map<std::string, std::set<std::string>> seenRows(std::int64_t id) {
    std::map<std::string, std::set<std::string>> out;
    for (const auto& [key, entry] : Database::shared().seenCabins(id)) out[key] = entry.first;
    return out;
  }
  std::map<std::string, std::set<std::string>> storedHits(std::int64_t id, std::size_t* count) {
    std::map<std::string, std::set<std::string>> out;
    *count = 0;
    for (const auto& m : Database::shared().recentMatches(10000)) {
      if (m.searchId != id || m.soldOut) continue;
      out[m.key].insert(m.cabin);
      ++*count;
    }
    return out;
  }

  std::map<std::string, int> offers;
  bool immutable = false;
};

}  // namespace

TEST_F(UnwritableStoreTest, AFullStoreLosesNoHitAndTellsNoneItDidNotStore) {
  auto bkk = addWatcherWithFlights("BKK", 60);
  auto nrt = addWatcherWithFlights("NRT", 5);
  answerWithOffers();
  auto& db = Database::shared();
  std::int64_t pages = 0;
  db.query("PRAGMA page_count", {}, [&](const SqlRow& r) { pages = r.int64(0); });
  // Room for a few rows: the inserts fail in the middle of the first watcher's writes.
  ASSERT_TRUE(db.execute("PRAGMA max_page_count = " + num::toText(pages + 2)));

  auto full = pass();

  EXPECT_EQ(full.errors, std::vector<std::string>{failedLine(bkk, "database or disk is full")});
  EXPECT_EQ(full.newAlerts, 10) << "the pass goes on with the next watcher, whose few rows fit";
  std::size_t count = 0;
  EXPECT_TRUE(storedHits(bkk, &count).empty());
  EXPECT_TRUE(db.seenCabins(bkk).empty()) << "nothing of the failed watcher is marked seen";
  EXPECT_FALSE(watcher(bkk).lastChecked) << "nor checked";
  EXPECT_TRUE(watcher(nrt).lastChecked);
  EXPECT_EQ(settledNotifications(notesBefore).size(), 10u) << "only the stored hits are told";
  ASSERT_TRUE(AppState::shared().lastPoll());
  EXPECT_EQ(AppState::shared().lastPoll()->errors, full.errors) << "the error strip shows why";

  ASSERT_TRUE(db.execute("PRAGMA max_page_count = 1073741823"));
  auto next = pass();

  EXPECT_TRUE(next.errors.empty());
  EXPECT_EQ(next.newAlerts, 120);
  auto bkkHits = storedHits(bkk, &count);
  EXPECT_EQ(count, 120u);
  EXPECT_EQ(seenRows(bkk), bkkHits) << "seen agrees with the stored hits";
  EXPECT_EQ(seenRows(nrt), storedHits(nrt, &count));
  EXPECT_EQ(count, 10u);
  EXPECT_EQ(settledNotifications(notesBefore).size(), 130u) << "each hit told once";

  EXPECT_EQ(pass().newAlerts, 0);
  EXPECT_EQ(settledNotifications(notesBefore).size(), 130u);
  EXPECT_EQ(db.recentMatches(10000).size(), 130u);
}

TEST_F(UnwritableStoreTest, AReadOnlyStoreTellsNothingAndSaysWhyAtEveryPass) {
  auto id = addWatcherWithFlights("BKK", 3);
  answerWithOffers();
  Database::resetShared();
  immutable = setImmutable(storePath(), true);
  if (!immutable) {
    if (geteuid() == 0) GTEST_SKIP() << "no immutable attribute on this file system, and file modes do not bind root";
    ASSERT_EQ(chmod(storePath().c_str(), 0444), 0);
  }
  ASSERT_TRUE(Database::shared().isOpen()) << "it opens, read-only";
  AppState::resetShared();
  EXPECT_NE(readFile(home.appDir() + "/ui.log").find("database: lagringsfilen kan ikke skrives — endringer lagres ikke"),
            std::string::npos);

  for (int i = 0; i < 2; ++i) {
    auto s = pass();
    EXPECT_EQ(s.errors, std::vector<std::string>{failedLine(id, "attempt to write a readonly database")}) << "pass " << i;
    EXPECT_EQ(s.newAlerts, 0);
    ASSERT_TRUE(AppState::shared().lastPoll());
    EXPECT_EQ(AppState::shared().lastPoll()->errors, s.errors) << "shown though the store could not keep it";
  }
  EXPECT_TRUE(settledNotifications(notesBefore).empty());
  EXPECT_TRUE(Database::shared().recentMatches(100).empty());
}
