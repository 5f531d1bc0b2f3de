// The store file: its place and folder, the tables it gets, older files and what survives a restart.
#include <sys/stat.h>

#include "StoreFixture.hpp"
#include "platform/Paths.hpp"

namespace tv::test {
namespace {

// The columns are listed in table order, so a test also notices a moved column. The table name is
// pasted into the SQL, so it must be a plain name without quotes.
std::string columnsOf(RawDb& r, const std::string& table) {
  std::string out;
  for (const auto& row : r.rows("SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid")) {
    if (!out.empty()) out += ',';
    out += row;
  }
  return out;
}

TEST_F(StoreTest, FreshFileGetsFourTablesInAPrivateFolder) {
  // This call creates the file and its tables, so it must come before the raw connection looks at
  // them.
  ASSERT_TRUE(db().isOpen());
  EXPECT_EQ(Database::filePath(), storePath());

  struct stat st {};
  ASSERT_EQ(stat(home.appDir().c_str(), &st), 0);
  // st_mode also holds the file type; the mask leaves the permission bits, and 0700 gives access
  // to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  auto r = raw();
  // The name filter leaves out SQLite's internal tables, such as the sqlite_sequence it keeps for
  // AUTOINCREMENT.
  EXPECT_EQ(r.rows("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
            (std::vector<std::string>{"kv", "matches", "searches", "seen"}));
  // include_partners here and duration_min in matches stand last, because SQLite appends an added
  // column at the end. A new file and an upgraded one thus have the same order.
  EXPECT_EQ(columnsOf(r, "searches"),
            "id,name,origin,destination,cabins,min_seats,max_stops,date_from,date_to,return_date_from,"
            "return_date_to,enabled,last_checked,last_found,include_partners");
  EXPECT_EQ(columnsOf(r, "matches"),
            "id,search_id,key,route,from_city,to_city,depart,arrive,stops_text,flight,cabin,seats,points,"
            "travel_date,booking_url,soldout,found_at,duration_min");
  EXPECT_EQ(columnsOf(r, "seen"), "search_id,fare_key,cabins,label");
  EXPECT_EQ(columnsOf(r, "kv"), "key,value");
  // Only the primary keys' own indexes; nothing else.
  EXPECT_EQ(r.rows("SELECT name FROM sqlite_master WHERE type IN ('index','trigger','view') "
                   "AND name NOT LIKE 'sqlite_autoindex_%'"),
            std::vector<std::string>{});
  // Even a file without rows gets both markers at its first start, so rows it receives later are
  // not examined by those two clean-ups.
  EXPECT_EQ(r.rows("SELECT key, value FROM kv ORDER BY key"),
            (std::vector<std::string>{"migr_duplicate_matches|1", "migr_route_city_cleanup|1"}));
}

TEST_F(StoreTest, ColumnDefaultsAreThoseOfTheFileFormat) {
  ASSERT_TRUE(db().isOpen());
  auto r = raw();
  // Each insert gives only a few columns, so the rest of the row shows the defaults.
  r.exec("INSERT INTO searches (origin) VALUES ('OSL');"
         "INSERT INTO matches (search_id, key, found_at) VALUES (-1, 'k', 1.5);"
         "INSERT INTO seen (search_id, fare_key) VALUES (1, 'k');");
  // After the two passenger and stop limits 1 and 2 come four empty dates, then enabled as 1.
  // last_checked is the one NULL: a watcher that was never checked has no time, not a time of 0.
  EXPECT_EQ(r.one("SELECT * FROM searches"), "1||OSL||business|1|2|||||1|NULL|0|0");
  EXPECT_EQ(r.one("SELECT * FROM matches"), "1|-1|k|||||||||0|0|||0|1.5|0");
  EXPECT_EQ(r.one("SELECT * FROM seen"), "1|k||");
}

TEST_F(StoreTest, SecondStartChangesNothing) {
  Search s;
  s.origin = "OSL";
  s.destination = "BKK";
  ASSERT_TRUE(db().addSearch(s));
  restart();
  ASSERT_TRUE(db().isOpen());
  auto r = raw();
  // SQLite refuses to add a column that already exists, so a second start has to get past the
  // additions and still end up open, with 15 and 18 columns as before.
  EXPECT_EQ(r.rows("SELECT COUNT(*) FROM pragma_table_info('searches')"), std::vector<std::string>{"15"});
  EXPECT_EQ(r.rows("SELECT COUNT(*) FROM pragma_table_info('matches')"), std::vector<std::string>{"18"});
  EXPECT_EQ(r.rows("SELECT key, value FROM kv ORDER BY key"),
            (std::vector<std::string>{"migr_duplicate_matches|1", "migr_route_city_cleanup|1"}));
  EXPECT_EQ(db().listSearches().size(), 1u);
}

TEST_F(StoreTest, FileFromBeforeTheColumnAdditionsKeepsItsRows) {
  ASSERT_TRUE(paths::ensurePrivateDir(home.appDir()));
  {
    // The inner block closes this connection before the store opens the file.
    RawDb old(storePath());
    // These tables lack include_partners and duration_min, and there is no seen or kv table at
    // all, so the first start has to supply all four.
    old.exec(
        "CREATE TABLE searches (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL DEFAULT '',"
        " origin TEXT NOT NULL, destination TEXT NOT NULL DEFAULT '', cabins TEXT NOT NULL DEFAULT 'business',"
        " min_seats INTEGER NOT NULL DEFAULT 1, max_stops INTEGER NOT NULL DEFAULT 2,"
        " date_from TEXT NOT NULL DEFAULT '', date_to TEXT NOT NULL DEFAULT '',"
        " return_date_from TEXT NOT NULL DEFAULT '', return_date_to TEXT NOT NULL DEFAULT '',"
        " enabled INTEGER NOT NULL DEFAULT 1, last_checked REAL, last_found INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE matches (id INTEGER PRIMARY KEY AUTOINCREMENT, search_id INTEGER NOT NULL,"
        " key TEXT NOT NULL, route TEXT NOT NULL DEFAULT '', from_city TEXT NOT NULL DEFAULT '',"
        " to_city TEXT NOT NULL DEFAULT '', depart TEXT NOT NULL DEFAULT '', arrive TEXT NOT NULL DEFAULT '',"
        " stops_text TEXT NOT NULL DEFAULT '', flight TEXT NOT NULL DEFAULT '', cabin TEXT NOT NULL DEFAULT '',"
        " seats INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0,"
        " travel_date TEXT NOT NULL DEFAULT '', booking_url TEXT NOT NULL DEFAULT '',"
        " soldout INTEGER NOT NULL DEFAULT 0, found_at REAL NOT NULL);"
        "INSERT INTO searches (name, origin, destination, cabins, last_checked, last_found)"
        " VALUES ('Ferie', 'OSL', 'BKK', 'business,first', 1700000000.25, 3);"
        "INSERT INTO matches (search_id, key, route, cabin, seats, travel_date, found_at)"
        " VALUES (1, 'F1', 'OSL-BKK', 'business', 2, '', 1700000001.5);");
  }
  // The upgrade happens inside this db() call, before the list is read.
  const auto searches = db().listSearches();
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0].name, "Ferie");
  EXPECT_EQ(searches[0].cabins, (std::set<std::string>{"business", "first"}));
  // The fraction .25 has an exact binary form, so the time can be compared for equality.
  EXPECT_EQ(searches[0].lastChecked, std::optional<Date>(1700000000.25));
  EXPECT_EQ(searches[0].lastFound, 3);
  // The added column gives old rows its default of 0, which reads as false; durationMinutes below
  // gets its 0 in the same way.
  EXPECT_FALSE(searches[0].includePartners);

  const auto hits = db().recentMatches(10);
  // The hit also has to pass the start-up clean-ups: watcher 1 exists, and empty cities count as
  // fitting the route.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].key, "F1");
  EXPECT_EQ(hits[0].durationMinutes, 0);
  EXPECT_EQ(hits[0].foundAt, 1700000001.5);

  auto r = raw();
  EXPECT_EQ(r.rows("SELECT name FROM sqlite_master WHERE type='table' AND name IN ('seen','kv') ORDER BY name"),
            (std::vector<std::string>{"kv", "seen"}));
}

TEST_F(StoreTest, RestartKeepsWatchersHitsSeenRowsAndSettings) {
  Search s;
  s.name = "Asia";
  s.origin = "OSL,BGO";
  s.destination = "BKK";
  s.cabins = {"first", "business"};
  s.includePartners = true;
  const auto id = db().addSearch(s);
  ASSERT_TRUE(id);
  // Marking the check before the snapshot below puts lastChecked and lastFound among the values
  // that must survive.
  db().markChecked(*id, 4);

  Match m;
  m.searchId = *id;
  m.key = "SK973|2031-01-10";
  m.route = "OSL-BKK";
  m.cabin = "business";
  m.travelDate = "2031-01-10";
  m.foundAt = 1900000000.125;
  m.durationMinutes = 655;
  db().recordMatch(m);
  db().upsertSeen(*id, m.key, {"business"}, "OSL-BKK 2031-01-10 · SK973");
  db().set("poll_interval_min", "30.0");
  // Both lists are copied out before the restart, since afterwards there is only the file to read
  // from. Whole objects are compared, so a lost field of any kind shows up.
  const auto searchesBefore = db().listSearches();
  const auto hitsBefore = db().recentMatches(10);

  restart();
  EXPECT_EQ(db().listSearches(), searchesBefore);
  EXPECT_EQ(db().recentMatches(10), hitsBefore);
  // at() throws when the fare is missing, so a lost seen row fails the test instead of comparing
  // against an empty entry.
  EXPECT_EQ(db().seenCabins(*id).at(m.key), std::make_pair(std::set<std::string>{"business"},
                                                           std::string("OSL-BKK 2031-01-10 · SK973")));
  EXPECT_EQ(db().get("poll_interval_min"), "30.0");
}

TEST_F(StoreTest, ResetSharedFollowsANewDataFolder) {
  db().set("onboarded", "1");
  // The shared store stays bound to the file it opened. It has to be closed so that the next db()
  // looks up the data folder again.
  restart();
  {
    TempHome other;
    EXPECT_EQ(db().get("onboarded"), std::nullopt);
    // This restart comes while the second folder still exists. Without it the last db() would
    // still be the store of that folder, and the check after the block would not read the first
    // file.
    restart();
  }
  EXPECT_EQ(db().get("onboarded"), "1");
}

TEST_F(StoreTest, StoreThatCannotOpenRunsEmptyAndLosesChanges) {
  // A folder where the file should be: SQLite cannot open it.
  ASSERT_TRUE(paths::ensurePrivateDir(storePath()));
  // The failed open is reported only through isOpen(). db() still returns a usable object, so
  // callers need no special path for a missing store.
  EXPECT_FALSE(db().isOpen());
  db().set("onboarded", "1");
  // set() gives no sign of failure, but the value is gone at once: nothing is held in memory in
  // place of the file.
  EXPECT_EQ(db().get("onboarded"), std::nullopt);
  Search s;
  s.origin = "OSL";
  s.destination = "BKK";
  EXPECT_EQ(db().addSearch(s), std::nullopt);
  EXPECT_TRUE(db().listSearches().empty());
  EXPECT_TRUE(db().recentMatches(10).empty());
  EXPECT_TRUE(db().activeMatchCounts().empty());
  EXPECT_FALSE(db().execute("DELETE FROM matches"));
  // The log file lies beside the store path and can still be written. The entry ends with the
  // route, so a lost watcher can be recognised from the log.
  EXPECT_NE(logText().find("addSearch FEILET: "), std::string::npos);
  EXPECT_NE(logText().find(" (OSL->BKK)\n"), std::string::npos);
}

}  // namespace
}  // namespace tv::test
