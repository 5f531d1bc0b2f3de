// The start-up clean-ups: hits with another route's cities, duplicate hits, and orphaned hits.
#include "StoreFixture.hpp"
#include "platform/Paths.hpp"
#include "store/DatabaseSchema.hpp"

namespace tv::test {
namespace {

// The clean-ups run while the store opens, so a test first puts its rows in the file and then
// makes the db() call that sweeps them. hitIds() and seenKeys() read through a separate raw
// connection, so they show what is left in the file and not what the store's own queries choose to
// return.
class CleanupTest : public StoreTest {
protected:
  // A store file as an earlier version left it: tables and rows, no clean-up markers yet.
  void writeOldStore(const std::string& rowsSql) {
    // SQLite creates a missing file but not a missing folder, so the folder has to come first. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(paths::ensurePrivateDir(home.appDir()));
    RawDb r(storePath());
    r.exec(std::string(schema::kTables));
    // The additions follow the tables they extend, and precede the rows, which may then name any
    // column.
    for (auto add : schema::kColumnAdditions) r.exec(std::string(add));
    // Both watchers must exist, because each start also removes hits whose search_id has no
    // watcher. Without these rows the tests would lose hits to that sweep instead of the one they
    // examine.
    r.exec("INSERT INTO searches (id, origin) VALUES (1, 'OSL'), (2, 'BGO');");
    r.exec(rowsSql);
  }
  std::vector<std::string> hitIds() { return raw().rows("SELECT id FROM matches ORDER BY id"); }
  std::vector<std::string> seenKeys() {
    return raw().rows("SELECT search_id || ':' || fare_key FROM seen ORDER BY search_id, fare_key");
  }
};

TEST_F(CleanupTest, HitsWithAnotherRoutesCitiesGoWithTheirSeenRows) {
  writeOldStore(
      "INSERT INTO matches (id, search_id, key, route, from_city, to_city, soldout, found_at) VALUES"
      " (1, 1, 'A', 'OSL-CPH', 'Oslo', 'Copenhagen', 0, 1),"  // English alias: fits
      " (2, 1, 'B', 'OSL-CPH', 'Oslo', 'Bangkok', 0, 1),"     // wrong destination city
      " (3, 2, 'C', 'BKK-OSL', 'Oslo', 'Oslo', 0, 1),"        // wrong origin city
      " (4, 1, 'D', 'OSL-CPH-BKK', 'Bangkok', 'Oslo', 0, 1),"  // three codes: not examined
      " (5, 1, 'E', 'OSL', 'Bangkok', '', 0, 1),"              // one code: not examined
      " (6, 1, 'F', 'OSL-CPH', 'Bangkok', 'Bangkok', 1, 1),"   // sold-out record: not examined
      " (7, 1, 'G', '-OSL--CPH-', 'oslo', 'KØBENHAVN', 0, 1)," // empty pieces dropped; case folded
      " (8, 2, 'H', 'XYZ-CPH', 'Anywhere', '', 0, 1);"         // unknown code, empty city: fit
      "INSERT INTO seen (search_id, fare_key) VALUES (1, 'B'), (2, 'B'), (-1, 'B'), (2, 'C'), (1, 'A');");
  // This first db() call opens the prepared file and runs the clean-ups, so the checks below must
  // follow it.
  ASSERT_TRUE(db().isOpen());
  EXPECT_EQ(hitIds(), (std::vector<std::string>{"1", "4", "5", "6", "7", "8"}));
  // Hits 2 and 3 went, with fares B and C. B disappears under watchers 1, 2 and -1 although the
  // removed hit belonged to watcher 1 alone: seen rows are matched by fare key, not by watcher.
  // Only 1:A is left.
  EXPECT_EQ(seenKeys(), (std::vector<std::string>{"1:A"}));
  EXPECT_EQ(db().get("migr_route_city_cleanup"), "1");
}

TEST_F(CleanupTest, OnlyTheNewestOfUnsoldDuplicatesStays) {
  writeOldStore(
      "INSERT INTO matches (id, search_id, key, cabin, soldout, found_at) VALUES"
      " (1, 1, 'K', 'business', 0, 1), (2, 1, 'K', 'business', 0, 1), (3, 1, 'K', 'business', 0, 1),"
      " (4, 2, 'K', 'business', 0, 1),"  // the same fare and cabin under another watcher
      " (5, 1, 'K', 'first', 0, 1),"     // another cabin
      " (6, 1, 'K:soldout', 'business', 1, 1), (7, 1, 'K:soldout', 'business', 1, 1);");
  ASSERT_TRUE(db().isOpen());
  // Ids 1 to 3 agree in watcher, fare, cabin and even found_at, so the highest id decides which is
  // newest: 3 stays. The sold-out pair 6 and 7 is equal in the same way, yet both stay.
  EXPECT_EQ(hitIds(), (std::vector<std::string>{"3", "4", "5", "6", "7"}));
  EXPECT_EQ(db().get("migr_duplicate_matches"), "1");
}

TEST_F(CleanupTest, CleanUpsRunOnceAndOnlyOnce) {
  // Opening a new file runs the clean-ups on empty tables and sets both markers.
  ASSERT_TRUE(db().isOpen());
  // Rows that either clean-up would remove, written after they ran.
  raw().exec(
      "INSERT INTO searches (id, origin) VALUES (1, 'OSL');"
      "INSERT INTO matches (id, search_id, key, route, from_city, to_city, cabin, found_at) VALUES"
      " (1, 1, 'B', 'OSL-CPH', 'Oslo', 'Bangkok', 'business', 1),"
      " (2, 1, 'K', '', '', '', 'business', 1), (3, 1, 'K', '', '', '', 'business', 1);"
      "INSERT INTO seen (search_id, fare_key) VALUES (1, 'B');");
  restart();
  ASSERT_TRUE(db().isOpen());
  // Hit 1 has the same wrong city that removes a hit in the first test, and 2 and 3 are unsold
  // duplicates, since soldout defaults to 0. All three survive because the markers already read 1.
  EXPECT_EQ(hitIds(), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(seenKeys(), (std::vector<std::string>{"1:B"}));
}

TEST_F(CleanupTest, MarkersOtherThanOneLetTheCleanUpsRun) {
  writeOldStore(
      "INSERT INTO kv VALUES ('migr_route_city_cleanup', '0'), ('migr_duplicate_matches', 'yes');"
      "INSERT INTO matches (id, search_id, key, route, from_city, to_city, cabin, found_at) VALUES"
      " (1, 1, 'B', 'OSL-CPH', 'Oslo', 'Bangkok', 'business', 1),"
      " (2, 1, 'K', '', '', '', 'business', 1), (3, 1, 'K', '', '', '', 'business', 1);");
  ASSERT_TRUE(db().isOpen());
  // The city clean-up takes hit 1 and the duplicate clean-up takes hit 2, so neither '0' nor 'yes'
  // counts as done. Both markers are then overwritten with 1.
  EXPECT_EQ(hitIds(), (std::vector<std::string>{"3"}));
  EXPECT_EQ(raw().rows("SELECT value FROM kv WHERE key LIKE 'migr_%'"), (std::vector<std::string>{"1", "1"}));
}

TEST_F(CleanupTest, EveryStartRemovesOrphanedHitsButKeepsSharedOnes) {
  ASSERT_TRUE(db().isOpen());
  raw().exec(
      "INSERT INTO searches (id, origin) VALUES (1, 'OSL');"
      "INSERT INTO matches (id, search_id, key, found_at) VALUES (1, 1, 'own', 1), (2, 9, 'orphan', 1),"
      " (3, -1, 'shared', 1), (4, 0, 'unstored shared', 1);");
  restart();
  ASSERT_TRUE(db().isOpen());
  // Watchers 9 and 0 have no row in searches, so hits 2 and 4 go. The id -1 has none either but is
  // exempt.
  EXPECT_EQ(hitIds(), (std::vector<std::string>{"1", "3"}));
  raw().exec("DELETE FROM searches WHERE id = 1");
  restart();
  ASSERT_TRUE(db().isOpen());
  // Hit 1 became an orphan when its watcher was deleted. It goes at the next start, which shows
  // that this sweep is not held back by a marker.
  EXPECT_EQ(hitIds(), (std::vector<std::string>{"3"}));
}

}  // namespace
}  // namespace tv::test
