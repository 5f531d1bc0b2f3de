// The edit sheet's seeding, its "Lagre" rule and the record its save hands to the store's update,
// also through a real store file.
#include <gtest/gtest.h>

#include <glib.h>

#include "TempHome.hpp"
#include "models/DateFmt.hpp"
#include "store/Database.hpp"
#include "views/search/model/SearchDraft.hpp"
#include "views/watchers/model/EditWatcherDraft.hpp"

using tv::Cabin;
using tv::Date;
using tv::EditWatcherDraft;
using tv::Search;

namespace {

// Follows a watcher from its stored record into the edit draft and back: seeded() parses dates and
// spaces out the code lists, the fields are changed as a user would, and toSearch() builds the
// record for updateSearch(). The draft must carry along what the sheet cannot edit, such as the id
// and the last check. Most tests need no store; the final one sends the same records through a
// database file to show that both sides agree on the format.
Date local(int y, int m, int d, int h = 12) {
  GDateTime* dt = g_date_time_new_local(y, m, d, h, 0, 0);
  const Date t = static_cast<Date>(g_date_time_to_unix(dt));
  g_date_time_unref(dt);
  return t;
}

std::string day(Date d) { return tv::DateFmt::iso.format(d); }

// A fixed present keeps the fallback dates predictable whatever day the tests run.
const Date kNow = local(2027, 3, 10, 14);

Search stored() {
  Search s;
  s.id = 42;
  s.name = "Vinter";
  s.origin = "OSL,CPH";
  s.destination = "JFK,EWR";
  s.cabins = {"economy", "first"};
  s.minSeats = 2;
  s.maxStops = 1;
  s.dateFrom = "2027-12-20";
  s.dateTo = "2028-01-05";
  s.returnDateFrom = "2028-01-10";
  s.returnDateTo = "2028-01-20";
  s.includePartners = true;
  // This and the next two values have no field in the sheet. They differ from a new watcher's, so
  // losing them on the way through the draft would show.
  s.enabled = false;
  s.lastChecked = 1'800'000'000.5;
  s.lastFound = 4;
  return s;
}

}  // namespace

TEST(EditWatcherDraft, SeededFromTheStoredWatcher) {
  const EditWatcherDraft d = EditWatcherDraft::seeded(stored(), kNow);
  EXPECT_EQ(d.title(), "Rediger «Vinter»");
  EXPECT_EQ(d.name, "Vinter");
  // The stored list has bare commas; the draft adds a blank after each for reading, and toSearch()
  // removes it again.
  EXPECT_EQ(d.origin, "OSL, CPH");
  EXPECT_EQ(d.destination, "JFK, EWR");
  EXPECT_EQ(d.cabins, (std::set<std::string>{"economy", "first"}));
  EXPECT_EQ(d.minSeats, 2);
  EXPECT_EQ(d.maxStops, 1);
  EXPECT_TRUE(d.includePartners);
  EXPECT_TRUE(d.roundTrip);
  EXPECT_EQ(day(d.dateFrom), "2027-12-20");
  EXPECT_EQ(day(d.dateTo), "2028-01-05");
  EXPECT_EQ(day(d.retFrom), "2028-01-10");
  EXPECT_EQ(day(d.retTo), "2028-01-20");
  // Saved unchanged, the record is the stored one.
  EXPECT_EQ(d.toSearch(), stored());
}

TEST(EditWatcherDraft, DateFallbacks) {
  struct Case {
    const char* from;
    const char* to;
    const char* retFrom;
    const char* retTo;
    const char* wantFrom;
    const char* wantTo;
    const char* wantRetFrom;
    const char* wantRetTo;
  };
  // Each date that is missing or unreadable falls back to an earlier one: the start to today, the
  // end and the return start to the start, and the return end to the return start. In the last row
  // 30 February does not exist, so the end becomes 1 April, while the valid return end of 1 June
  // is kept.
  const Case cases[] = {
      {"2027-04-01", "2027-04-30", "", "", "2027-04-01", "2027-04-30", "2027-04-01", "2027-04-01"},  // one way
      {"", "", "", "", "2027-03-10", "2027-03-10", "2027-03-10", "2027-03-10"},                       // today
      {"1. april", "2027-04-30", "2027-05-02", "x", "2027-03-10", "2027-04-30", "2027-05-02", "2027-05-02"},
      {"2027-04-01", "2027-02-30", "", "2027-06-01", "2027-04-01", "2027-04-01", "2027-04-01", "2027-06-01"},
  };
  for (const auto& c : cases) {
    Search s;
    s.dateFrom = c.from;
    s.dateTo = c.to;
    s.returnDateFrom = c.retFrom;
    s.returnDateTo = c.retTo;
    const EditWatcherDraft d = EditWatcherDraft::seeded(s, kNow);
    EXPECT_EQ(day(d.dateFrom), c.wantFrom) << c.from;
    EXPECT_EQ(day(d.dateTo), c.wantTo) << c.to;
    EXPECT_EQ(day(d.retFrom), c.wantRetFrom) << c.retFrom;
    EXPECT_EQ(day(d.retTo), c.wantRetTo) << c.retTo;
  }
}

TEST(EditWatcherDraft, OneWayWatcherSwitchedToARoundTrip) {
  Search s = stored();
  // Empty return dates are what marks a watcher as one way.
  s.returnDateFrom.clear();
  s.returnDateTo.clear();
  EditWatcherDraft d = EditWatcherDraft::seeded(s, kNow);
  EXPECT_FALSE(d.roundTrip);
  d.roundTrip = true;
  const Search saved = d.toSearch();
  // Seeding already gave both return dates the outbound start, so switching to a round trip
  // without picking dates saves a one-day window on 20 December.
  EXPECT_EQ(saved.returnDateFrom, "2027-12-20");
  EXPECT_EQ(saved.returnDateTo, "2027-12-20");
}

TEST(EditWatcherDraft, SaveRule) {
  struct Case {
    const char* origin;
    const char* dest;
    bool canSave;
  };
  const Case cases[] = {
      {"OSL", "JFK", true},   {"   ", "JFK", false},  {"OSL", " \t ", false}, {"", "JFK", false},
      {"OSL", "", false},     {" x ", ",", true},     // only blanks are not enough; anything else is
  };
  for (const auto& c : cases) {
    EditWatcherDraft d = EditWatcherDraft::seeded(stored(), kNow);
    d.origin = c.origin;
    d.destination = c.dest;
    EXPECT_EQ(d.canSave(), c.canSave) << "'" << c.origin << "' '" << c.dest << "'";
  }
}

TEST(EditWatcherDraft, SavedRecord) {
  EditWatcherDraft d = EditWatcherDraft::seeded(stored(), kNow);
  d.name = "  Jul i New York ";
  d.origin = "osl, cph";
  // Each part is trimmed and upper-cased, but the empty one between the two commas is kept.
  d.destination = "jfk, lga,, ny";
  // Economy and first were the seeded cabins, so these two toggles leave the set empty, and
  // toSearch() then fills in business.
  d.toggleCabin(Cabin::economy);
  d.toggleCabin(Cabin::first);
  d.minSeats = 9;
  d.maxStops = 0;
  d.includePartners = false;
  d.dateFrom = local(2027, 12, 1);
  d.dateTo = local(2027, 11, 20);  // an inverted window is stored as it is
  // The draft still holds its return dates; this flag alone makes toSearch() write them as empty.
  d.roundTrip = false;

  Search want = stored();
  want.name = "  Jul i New York ";  // the store trims it
  want.origin = "OSL,CPH";
  want.destination = "JFK,LGA,,NY";
  want.cabins = {"business"};  // none chosen
  want.minSeats = 9;
  want.maxStops = 0;
  want.includePartners = false;
  want.dateFrom = "2027-12-01";
  want.dateTo = "2027-11-20";
  want.returnDateFrom = "";
  want.returnDateTo = "";
  EXPECT_EQ(d.toSearch(), want);  // id, enabled, last check and found count kept
  EXPECT_EQ(d.title(), "Rediger «Vinter»");  // the stored name until the sheet opens again
}

// A fresh store file per test; the shared store is closed again whatever the test's outcome.
class WatcherFormsInTheStore : public ::testing::Test {
protected:
  // TearDown runs before the fixture's members are destroyed, so the shared store is closed while
  // home still exists.
  void TearDown() override { tv::Database::resetShared(); }
  tv::test::TempHome home;
};

TEST_F(WatcherFormsInTheStore, CardSaveThenSheetSaveRoundTripThroughARealFile) {
  tv::Database& db = tv::Database::shared();
  ASSERT_TRUE(db.isOpen());
  // The card has no store of its own: submit() passes the finished Search to this callback, which
  // adds it.
  tv::SearchDraft card(kNow, {{}, [&db](const Search& s) { db.addSearch(s); }});
  card.setOrigin("osl, cph");
  card.setDestination("jfk,ewr");
  card.submit();

  auto list = db.listSearches();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].origin, "OSL,CPH");
  EXPECT_EQ(list[0].destination, "JFK,EWR");
  // No date was set on the card, so these are its defaults counted from kNow: 10 March plus 1 day
  // and plus 60 days.
  EXPECT_EQ(list[0].dateFrom, "2027-03-11");
  EXPECT_EQ(list[0].returnDateTo, "2027-05-09");
  EXPECT_TRUE(list[0].includePartners);

  EditWatcherDraft sheet = EditWatcherDraft::seeded(list[0], kNow);
  EXPECT_EQ(sheet.origin, "OSL, CPH");
  // A copy is needed, since list is reassigned below and its old elements are gone by then.
  const Search before = list[0];
  // Saving untouched must be a true no-op: the blank that seeding put into "OSL, CPH" may not
  // reach the file.
  db.updateSearch(sheet.toSearch());  // unchanged
  EXPECT_EQ(db.listSearches(), std::vector<Search>{before});

  sheet.destination = "bkk";
  sheet.name = " Asia ";
  sheet.roundTrip = false;
  db.updateSearch(sheet.toSearch());
  list = db.listSearches();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].destination, "BKK");
  // toSearch() hands over " Asia " as typed; the trimming happens in updateSearch().
  EXPECT_EQ(list[0].name, "Asia");
  EXPECT_FALSE(list[0].isRoundTrip());
  EXPECT_EQ(list[0].enabled, before.enabled);
}
