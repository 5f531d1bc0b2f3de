// The watcher statements: adding with its log line, listing, editing, renaming, pausing, deleting, checks.
#include "SampleRecords.hpp"
#include "StoreFixture.hpp"
#include "models/DateFmt.hpp"

namespace tv::test {
namespace {

using sample::watcher;

// Writes a watcher through addSearch, then checks it twice: as raw column text through the second
// connection, and as a whole record through listSearches, so one lost or altered field fails the
// comparison.
TEST_F(StoreTest, AddedWatcherReadsBackWithItsFieldsAndIsEnabled) {
  // The odd blanks and the lower case are deliberate: the expected record below is a copy of this
  // one, so both airport texts must come back untouched.
  Search s = watcher(" osl,BGO", "BKK ");
  s.name = "  Ferie ";  // stored as given
  s.cabins = {"first", "business"};
  s.minSeats = 2;
  s.maxStops = 0;
  s.dateFrom = "2031-01-01";
  s.dateTo = "2031-01-31";
  s.returnDateFrom = "2031-02-01";
  s.returnDateTo = "2031-02-10";
  s.includePartners = true;
  s.enabled = false;        // ignored: a new watcher is enabled
  s.lastFound = 9;          // ignored
  s.lastChecked = 12345.0;  // ignored
  const auto id = db().addSearch(s);
  ASSERT_TRUE(id);
  // A std::set iterates in sorted order, so {"first", "business"} is stored as "business,first"
  // however it was filled.
  EXPECT_EQ(raw().one("SELECT cabins FROM searches"), "business,first");

  // Only the id and the three ignored fields differ from what was passed in.
  Search expected = s;
  expected.id = *id;
  expected.enabled = true;
  expected.lastFound = 0;
  expected.lastChecked.reset();
  EXPECT_EQ(db().listSearches(), std::vector<Search>{expected});
}

TEST_F(StoreTest, AddSearchLogsItsOwnOutcome) {
  const auto first = db().addSearch(watcher("OSL", "BKK"));
  const auto second = db().addSearch(watcher("BGO", "HND,NRT"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(*second, *first + 1);
  // The closing line feed is part of the search text, so id=1 cannot be satisfied by a line that
  // ends in id=12.
  EXPECT_NE(logText().find(" addSearch OK: OSL->BKK id=" + std::to_string(*first) + "\n"), std::string::npos);
  EXPECT_NE(logText().find(" addSearch OK: BGO->HND,NRT id=" + std::to_string(*second) + "\n"), std::string::npos);

  // A statement that fails while it runs, just after another that changed a row: the failure is
  // reported as such, not as the earlier statement's success.
  raw().exec("CREATE TRIGGER refuse BEFORE INSERT ON searches BEGIN SELECT RAISE(ABORT, 'nektet'); END");
  // This write goes to another table, so the trigger on searches lets it through and the failing
  // insert directly follows a success on the same connection.
  db().set("onboarded", "1");
  EXPECT_EQ(db().addSearch(watcher("TRD", "LAX")), std::nullopt);
  EXPECT_NE(logText().find(" addSearch FEILET: nektet (TRD->LAX)\n"), std::string::npos);
  EXPECT_EQ(logText().find("addSearch OK: TRD"), std::string::npos);

  // A statement that does not even prepare.
  raw().exec("DROP TABLE searches");
  // The table was dropped through the other connection, so the store learns of it only when it
  // uses its own statement; the log then carries SQLite's message in place of the trigger's.
  EXPECT_EQ(db().addSearch(watcher("SVG", "MIA")), std::nullopt);
  EXPECT_NE(logText().find(" addSearch FEILET: no such table: searches (SVG->MIA)\n"), std::string::npos);
}

TEST_F(StoreTest, StoredCabinTextsReadBackAsSets) {
  const struct {
    const char* stored;
    std::set<std::string> read;
  } cases[] = {
      {"", {}},  // empty, not the new watcher's default
      {"business", {"business"}},
      {"business,first", {"business", "first"}},
      {",economy,,premeco,", {"economy", "premeco"}},
  };
  // The raw inserts below need the searches table, which this test does not create, so it stops
  // here if the store is not open.
  ASSERT_TRUE(db().isOpen());
  for (const auto& c : cases) {
    // Clearing the table first leaves one row per case, so list[0] is the row just written.
    // Columns not named here fall to the table's defaults.
    raw().exec(std::string("DELETE FROM searches; INSERT INTO searches (origin, cabins) VALUES ('OSL', '") +
               c.stored + "')");
    const auto list = db().listSearches();
    ASSERT_EQ(list.size(), 1u);
    // Empty pieces are dropped: ",economy,,premeco," splits into five pieces, three of them empty,
    // and two cabins remain.
    EXPECT_EQ(list[0].cabins, c.read) << c.stored;
  }
}

TEST_F(StoreTest, StoredFlagsAreTrueOnlyWhenExactlyOne) {
  ASSERT_TRUE(db().isOpen());
  // Written past the store, since a bool field could never produce 2, -1 or 'x'. Each of these
  // must read as false, not as "non-zero is true".
  raw().exec(
      "INSERT INTO searches (id, origin, enabled, include_partners) VALUES"
      " (1, 'A', 1, 1), (2, 'B', 0, 0), (3, 'C', 2, 2), (4, 'D', -1, 'x')");
  std::vector<std::pair<bool, bool>> flags;
  for (const auto& s : db().listSearches()) flags.emplace_back(s.enabled, s.includePartners);
  EXPECT_EQ(flags, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}, {false, false},
                                                       {false, false}}));
}

// Edits one of two watchers and compares both, so an update that touched too many columns or too
// many rows would show.
TEST_F(StoreTest, UpdateKeepsStateAndRestartsTheRotation) {
  const auto id = *db().addSearch(watcher("OSL", "BKK"));
  const auto other = *db().addSearch(watcher("BGO", "BKK"));
  // Moves the row away from a new watcher's values (now disabled, 5 found, a check time), so that
  // an edit resetting or overwriting this state is noticed.
  db().toggleSearch(id);
  db().markChecked(id, 5);
  const auto before = db().listSearches()[0];
  const auto otherBefore = db().listSearches()[1];
  // Each watcher's cursor is a setting whose key ends in its id. Both get one, to show that the
  // edit clears only its own.
  db().set("lookup_cursor_" + std::to_string(id), "3");
  db().set("lookup_cursor_" + std::to_string(other), "2");

  Search edited = before;
  edited.name = "\t\u00a0Asia \u3000\n";  // horizontal white space trimmed, the line feed kept
  edited.origin = "TRD";
  edited.destination = "HND";
  edited.cabins = {"premeco"};
  edited.minSeats = 3;
  edited.maxStops = 1;
  edited.dateFrom = "2031-03-01";
  edited.dateTo = "2031-03-02";
  edited.returnDateFrom = "2031-03-09";
  edited.returnDateTo = "2031-03-10";
  edited.includePartners = true;
  edited.enabled = true;       // not written by an edit
  edited.lastFound = 99;       // not written
  edited.lastChecked = 1.0;    // not written
  db().updateSearch(edited);

  const auto after = db().listSearches()[0];
  // The left trim removes the tab and the no-break space. The right trim meets the line feed first
  // and stops, so the blank and the U+3000 before it stay.
  EXPECT_EQ(after.name, "Asia \u3000\n");
  EXPECT_EQ(after.origin, "TRD");
  EXPECT_EQ(after.destination, "HND");
  EXPECT_EQ(after.cabins, std::set<std::string>{"premeco"});
  EXPECT_EQ(after.minSeats, 3);
  EXPECT_EQ(after.maxStops, 1);
  // Joining the four dates checks them at once, and a swap between two columns would change the
  // text.
  EXPECT_EQ(after.dateFrom + after.dateTo + after.returnDateFrom + after.returnDateTo,
            "2031-03-012031-03-022031-03-092031-03-10");
  EXPECT_TRUE(after.includePartners);
  EXPECT_FALSE(after.enabled);
  EXPECT_EQ(after.lastFound, 5);
  EXPECT_EQ(after.lastChecked, before.lastChecked);
  // The setting is gone altogether, not set to "0" or to an empty text.
  EXPECT_EQ(db().get("lookup_cursor_" + std::to_string(id)), std::nullopt);
  EXPECT_EQ(db().get("lookup_cursor_" + std::to_string(other)), "2");
  EXPECT_EQ(db().listSearches()[1], otherBefore);
}

TEST_F(StoreTest, RenameTrimsHorizontalWhiteSpace) {
  const auto id = *db().addSearch(watcher("OSL", "BKK"));
  const struct {
    const char* given;
    const char* stored;
  } cases[] = {{"  Ferie\t", "Ferie"}, {"   ", ""}, {"\u2003Tokyo tur\u2003", "Tokyo tur"}, {"\nA\n", "\nA\n"}};
  // The cases rename the same row in turn, each overwriting the last. A name of blanks alone
  // becomes empty and is still stored, replacing "Ferie".
  for (const auto& c : cases) {
    db().renameSearch(id, c.given);
    EXPECT_EQ(db().listSearches()[0].name, c.stored) << c.given;
  }
  // Only one watcher exists, so this id matches no row: the rename must neither insert one nor
  // reach another watcher.
  db().renameSearch(id + 100, "nobody");
  EXPECT_EQ(raw().one("SELECT COUNT(*) FROM searches WHERE name = 'nobody'"), "0");
}

TEST_F(StoreTest, ToggleFlipsEnabled) {
  const auto id = *db().addSearch(watcher("OSL", "BKK"));
  db().toggleSearch(id);
  EXPECT_FALSE(db().listSearches()[0].enabled);
  db().toggleSearch(id);
  EXPECT_TRUE(db().listSearches()[0].enabled);
}

TEST_F(StoreTest, DeleteRemovesTheWatchersRowsButNotItsCursor) {
  const auto gone = *db().addSearch(watcher("OSL", "BKK"));
  const auto kept = *db().addSearch(watcher("BGO", "BKK"));
  // Every owner gets the same key "K", so the delete has to go by watcher id. The -1 rows belong
  // to no watcher in the table and must outlive it.
  for (auto id : {gone, kept, std::int64_t{-1}}) {
    Match m;
    m.searchId = id;
    m.key = "K";
    db().recordMatch(m);
    db().upsertSeen(id, "K", {"business"}, "label");
  }
  db().set("lookup_cursor_" + std::to_string(gone), "4");
  db().deleteSearch(gone);

  const auto list = db().listSearches();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].id, kept);
  // Sorted by search_id, -1 comes before the kept watcher's id.
  EXPECT_EQ(raw().rows("SELECT search_id FROM matches ORDER BY search_id"), (std::vector<std::string>{"-1", std::to_string(kept)}));
  EXPECT_EQ(raw().rows("SELECT search_id FROM seen ORDER BY search_id"), (std::vector<std::string>{"-1", std::to_string(kept)}));
  EXPECT_EQ(db().get("lookup_cursor_" + std::to_string(gone)), "4");
  // Ids are never reused.
  EXPECT_GT(*db().addSearch(watcher("OSL", "BKK")), kept);
}

TEST_F(StoreTest, MarkCheckedStoresTheTimeAndCount) {
  const auto id = *db().addSearch(watcher("OSL", "BKK"));
  EXPECT_EQ(db().listSearches()[0].lastChecked, std::nullopt);
  // Clock readings on both sides bound the stored time, so the test needs no fixed clock and no
  // tolerance.
  const Date before = dateNow();
  db().markChecked(id, 7);
  const Date after = dateNow();
  const auto s = db().listSearches()[0];
  ASSERT_TRUE(s.lastChecked);
  EXPECT_GE(*s.lastChecked, before);
  EXPECT_LE(*s.lastChecked, after);
  EXPECT_EQ(s.lastFound, 7);
  // The row count shows that checking an unknown id does not create a watcher.
  db().markChecked(id + 1, 3);  // no such watcher: nothing changes
  EXPECT_EQ(raw().one("SELECT COUNT(*) FROM searches"), "1");
}

}  // namespace
}  // namespace tv::test
