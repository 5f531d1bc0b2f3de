// The hit statements (current hits, counts per watcher, recording) and the seen-fare record.
#include "StoreFixture.hpp"
#include "models/DateFmt.hpp"

namespace tv::test {
namespace {

// Day texts relative to today, in the local calendar (safe across daylight-saving changes).
std::string dayOffset(int days) {
  // Adding twelve hours aims at noon. A day of 23 or 25 hours then moves the result to 13:00 or
  // 11:00, still on the wanted date; counted from midnight, a 25-hour day would give 23:00 on the
  // day before.
  const Date midnight = *DateFmt::iso.parse(DateFmt::today());
  return DateFmt::iso.format(midnight + days * 86400.0 + 12 * 3600.0);
}

// Every hit made here has the same foundAt, so where a test expects an order, it can only come
// from the order of recording.
Match hit(std::int64_t searchId, std::string key, std::string travelDate, bool soldOut = false) {
  Match m;
  m.searchId = searchId;
  m.key = std::move(key);
  m.travelDate = std::move(travelDate);
  m.soldOut = soldOut;
  m.cabin = "business";
  m.foundAt = 1900000000.5;
  return m;
}

TEST_F(StoreTest, RecordedHitReadsBackFieldForField) {
  Match m;
  m.searchId = 3;
  m.key = "SK973|SK1467|2031-01-10";
  m.route = "OSL-BKK";
  m.fromCity = "Oslo";
  m.toCity = "Bangkok";
  m.depart = "10.01 07:45";
  m.arrive = "11.01 06:10";
  m.stopsText = "1 stopp";
  m.flight = "SK1467,SK973";
  m.durationMinutes = 745;
  m.cabin = "business";
  m.seats = 2;
  m.points = 95000;
  // An empty travel date keeps the hit current whatever day the test runs, so recentMatches()
  // returns it.
  m.travelDate = "";
  m.bookingURL = "https://www.example.test/book?x=1&y=ø";
  m.soldOut = true;
  m.foundAt = 1900000000.123456;
  m.id = 77;              // not written: the store assigns it
  m.isCommunity = true;   // not stored: derived from search_id
  db().recordMatch(m);

  const auto got = db().recentMatches(10);
  ASSERT_EQ(got.size(), 1u);
  // The expected hit takes over the two values the store decides itself, the id and isCommunity.
  // All else must come back equal, including the fraction of foundAt.
  Match expected = m;
  expected.id = got[0].id;
  expected.isCommunity = false;
  EXPECT_NE(got[0].id, 77);
  EXPECT_EQ(got[0], expected);

  Match shared = hit(-1, "S", "");
  db().recordMatch(shared);
  // hit() never sets isCommunity, so the true value can only come from the search_id of -1.
  EXPECT_TRUE(db().recentMatches(1)[0].isCommunity);
}

TEST_F(StoreTest, RecentMatchesAreCurrentNewestFirstAndLimited) {
  db().recordMatch(hit(1, "past", dayOffset(-1)));
  db().recordMatch(hit(1, "today", dayOffset(0)));
  db().recordMatch(hit(1, "undated", ""));
  db().recordMatch(hit(1, "soldout", dayOffset(1), true));
  db().recordMatch(hit(-1, "shared", dayOffset(30)));
  db().recordMatch(hit(1, "long past", "2001-01-01"));

  std::vector<std::string> keys;
  for (const auto& m : db().recentMatches(2000)) keys.push_back(m.key);
  // The two hits dated before today are gone, while today's, the undated and the sold-out one
  // count as current. The rest come in reverse order of recording.
  EXPECT_EQ(keys, (std::vector<std::string>{"shared", "soldout", "undated", "today"}));
  ASSERT_EQ(db().recentMatches(2).size(), 2u);
  // A limit of 2 keeps the newest two, "shared" and then "soldout", so the limit cuts off the
  // oldest hits.
  EXPECT_EQ(db().recentMatches(2)[1].key, "soldout");
  EXPECT_TRUE(db().recentMatches(0).empty());
}

TEST_F(StoreTest, ActiveCountsSkipSoldOutAndPastHits) {
  for (const char* k : {"a", "b", "c"}) db().recordMatch(hit(1, k, dayOffset(2)));
  db().recordMatch(hit(1, "sold", dayOffset(2), true));
  db().recordMatch(hit(1, "past", dayOffset(-1)));
  db().recordMatch(hit(2, "undated", ""));
  db().recordMatch(hit(3, "only past", dayOffset(-3)));
  db().recordMatch(hit(-1, "shared1", dayOffset(0)));
  db().recordMatch(hit(-1, "shared2", ""));
  // Watcher 1 has five hits, but one is sold out and one is past, which leaves 3. Watcher 3 has
  // only a past hit and is absent from the map rather than present with 0. Shared hits are counted
  // under -1.
  EXPECT_EQ(db().activeMatchCounts(), (std::map<std::int64_t, std::int64_t>{{-1, 2}, {1, 3}, {2, 1}}));
}

TEST_F(StoreTest, RecordingKeepsRepeatedFares) {
  db().recordMatch(hit(1, "K", ""));
  db().recordMatch(hit(1, "K", ""));
  // Recording inserts a row each time and does not look for an equal key, so a caller that wants
  // no repeats must check before it records.
  EXPECT_EQ(db().recentMatches(10).size(), 2u);
}

TEST_F(StoreTest, SeenCabinsPerWatcherAndFare) {
  EXPECT_TRUE(db().seenCabins(1).empty());
  db().upsertSeen(1, "F1", {"first", "business"}, "OSL-BKK 2031-01-10 · SK973");
  db().upsertSeen(1, "F2", {}, "OSL-BKK 2031-01-11 · SK973");
  db().upsertSeen(2, "F1", {"economy"}, "other");
  db().upsertSeen(-1, "F1#business", {"business"}, "OSL-BKK");
  // The cabins come from a set, so they are joined in alphabetical order: {"first", "business"} is
  // stored as "business,first". An empty set is stored as empty text.
  EXPECT_EQ(raw().rows("SELECT search_id || '|' || fare_key || '|' || cabins FROM seen ORDER BY rowid"),
            (std::vector<std::string>{"1|F1|business,first", "1|F2|", "2|F1|economy", "-1|F1#business|business"}));

  // The empty text of F2 must read back as an empty set, not as a set holding one empty name.
  SeenMap expected{{"F1", {{"business", "first"}, "OSL-BKK 2031-01-10 · SK973"}},
                   {"F2", {{}, "OSL-BKK 2031-01-11 · SK973"}}};
  EXPECT_EQ(db().seenCabins(1), expected);
  EXPECT_EQ(db().seenCabins(-1).size(), 1u);

  // Looking a fare up again replaces its cabins and label; an empty set keeps the row.
  db().upsertSeen(1, "F1", {}, "new label");
  expected["F1"] = {{}, "new label"};
  EXPECT_EQ(db().seenCabins(1), expected);
  // Four different pairs of watcher and fare were written and one of them twice, so the count
  // stays at 4.
  EXPECT_EQ(raw().one("SELECT COUNT(*) FROM seen"), "4");
}

TEST_F(StoreTest, ClearAllThroughTheRunnerKeepsSeenRows) {
  db().recordMatch(hit(1, "K", ""));
  db().upsertSeen(1, "K", {"business"}, "l");
  EXPECT_TRUE(db().execute("DELETE FROM matches"));
  EXPECT_TRUE(db().recentMatches(10).empty());
  // Removing hits does not touch the seen table, so the fare is still on record for the watcher
  // after its hit is gone.
  EXPECT_EQ(db().seenCabins(1).size(), 1u);
}

}  // namespace
}  // namespace tv::test
