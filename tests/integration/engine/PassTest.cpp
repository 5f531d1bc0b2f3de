// Polling passes through the scripted engine and a real store: new hits and their notifications, the
// seen rows, sold-out findings, and what a day that did not answer leaves alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "EngineEnv.hpp"
#include "FareTexts.hpp"
#include "RunTask.hpp"
#include "SampleRecords.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"

using namespace tv;
using namespace tv::test;

namespace {

// The watcher in most of these tests spans two days, and day 2 usually answers without flights.
// One day can thus be varied while the other keeps the lookup from failing as a whole.
class PassTest : public EngineTest {
protected:
  // OSL→BKK with partner airlines over the next two days, business and first wanted.
  std::int64_t addOslBkk() {
    Search s = sample::watcher("OSL", "BKK", day(1), day(2));
    // The wanted cabins decide what counts as a hit and what can sell out; a fare's other cabins
    // are ignored in both directions.
    s.cabins = {"business", "first"};
    s.includePartners = true;
    return addWatcher(s);
  }
  // The engine answers day 1 with `flights` and day 2 with no flight.
  void answerDayOne(std::vector<FlightSpec> flights) {
    // Captured by value together with `flights`, because the answer function is called long after
    // this helper has returned.
    std::string one = compactDay(1);
    engine.answer = [one, flights](const std::string&, const std::string&, const std::string& d) {
      return std::optional<std::string>(awardText(d == one ? flights : std::vector<FlightSpec>{}));
    };
  }
  FlightSpec sk1(std::map<std::string, int> seats) { return flightOn(day(1), "OSL", "BKK", "SK1", std::move(seats)); }

  std::string seenRow(std::int64_t id, const std::string& key) {
    auto seen = Database::shared().seenCabins(id);
    auto it = seen.find(key);
    if (it == seen.end()) return "<none>";
    std::string cabins;
    for (const auto& c : it->second.first) cabins += (cabins.empty() ? "" : ",") + c;
    return cabins + "|" + it->second.second;
  }
  // The store lists the newest first. Reversed, back() is the record written last, which the
  // sold-out tests rely on.
  std::vector<Match> stored() {
    auto all = Database::shared().recentMatches(100);
    return {all.rbegin(), all.rend()};  // oldest first
  }
  // Identifies a fare across passes. It leaves out the cabin, so all cabins of a flight share one
  // seen row.
  std::string key() { return day(1) + "-OSL-BKK-SK1"; }
  // Counted through a connection of the test's own, which sees only committed rows.
  int committedRows(const char* table) {
    sqlite3* raw = nullptr;
    sqlite3_open((home.appDir() + "/tarvolind.sqlite").c_str(), &raw);
    sqlite3_stmt* st = nullptr;
    // Stays -1 if the query cannot be prepared or stepped, so a failure is not mistaken for an
    // empty table.
    int n = -1;
    // The table name is joined into the text because SQLite binds values, not identifiers.
    if (sqlite3_prepare_v2(raw, (std::string("SELECT COUNT(*) FROM ") + table).c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
      n = sqlite3_column_int(st, 0);
    }
    // The statement has to be finalized before the close, which otherwise refuses with
    // SQLITE_BUSY. Finalizing a null statement does nothing, so a failed prepare needs no branch.
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return n;
  }
  std::string label() { return "OSL-BKK " + day(1) + " · SK1"; }
};

}  // namespace

// The full course of a find. One flight with three cabins is one fare fetched and one match, but
// two alerts, since alerts are counted per wanted cabin and economy is not wanted.
TEST_F(PassTest, NewCabinsBecomeHitsWithNotificationsAndASeenRow) {
  auto id = addOslBkk();
  answerDayOne({sk1({{"business", 2}, {"first", 1}, {"economy", 9}})});

  auto s = pass();

  EXPECT_EQ(s.searches, 1);
  EXPECT_EQ(s.fetched, 1);
  EXPECT_EQ(s.matches, 1);
  EXPECT_EQ(s.newAlerts, 2);
  EXPECT_EQ(s.soldOut, 0);
  EXPECT_TRUE(s.errors.empty());
  auto hits = stored();
  ASSERT_EQ(hits.size(), 2u);
  // Gathered in a set, as the order in which one fare's cabins are stored is not part of the rule.
  std::set<std::string> cabins;
  for (const auto& h : hits) {
    cabins.insert(h.cabin);
    EXPECT_EQ(h.searchId, id);
    EXPECT_EQ(h.key, key());
    EXPECT_EQ(h.stopsText, "direkte");
    EXPECT_EQ(h.fromCity, "City OSL");
    EXPECT_FALSE(h.soldOut);
  }
  EXPECT_EQ(cabins, (std::set<std::string>{"business", "first"}));
  EXPECT_EQ(seenRow(id, key()), "business,first|" + label());
  auto w = watcher(id);
  EXPECT_TRUE(w.lastChecked);
  // Counts matching fares, not cabins, hence 1 beside two new hits.
  EXPECT_EQ(w.lastFound, 1);
  EXPECT_EQ(engine.forms, std::vector<ResponseForm>{ResponseForm::award});
  EXPECT_EQ(committedRows("matches"), 2) << "the watcher's writes are committed";
  EXPECT_EQ(committedRows("seen"), 1);

  // Notifications arrive apart from the pass and older ones may already be there, so the test
  // waits for two more than `notesBefore` and reads from that index on.
  auto notes = waitForNotifications(notesBefore + 2);
  ASSERT_EQ(notes.size(), notesBefore + 2);
  for (std::size_t i = notesBefore; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i].summary, "✈️ Ny bonusreise: City OSL → City BKK");
  }
}

// New is what the fare offers now minus what its seen row holds: {business, first} minus
// {business} leaves first. The row afterwards holds both, so a further pass would find nothing
// new.
TEST_F(PassTest, OnlyCabinsMissingFromTheSeenRowAreNew) {
  auto id = addOslBkk();
  Database::shared().upsertSeen(id, key(), {"business"}, label());
  answerDayOne({sk1({{"business", 2}, {"first", 1}})});

  auto s = pass();

  EXPECT_EQ(s.newAlerts, 1);
  auto hits = stored();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].cabin, "first");
  EXPECT_EQ(seenRow(id, key()), "business,first|" + label());
}

// Matches are counted as they come, giving 2, while the alert is given once. The second copy must
// be compared with what this pass has already found, not only with the seen rows from before it.
TEST_F(PassTest, AFareReturnedTwiceInOnePassIsNewOnce) {
  auto id = addOslBkk();
  // The same offer twice in one response stands for a pair that occurs in two groups of one batch.
  std::string one = compactDay(1);
  engine.answer = [&](const std::string&, const std::string&, const std::string& d) {
    std::vector<FlightSpec> f;
    if (d == one) f = {sk1({{"business", 2}}), sk1({{"business", 2}})};
    return std::optional<std::string>(awardText(f));
  };
  auto s = pass();
  EXPECT_EQ(s.matches, 2);
  EXPECT_EQ(s.newAlerts, 1);
  EXPECT_EQ(stored().size(), 1u);
  EXPECT_EQ(watcher(id).lastFound, 2);
}

// Three passes: found, gone, still gone. The second reports the loss once and empties the row's
// cabins, which leaves the third nothing to report.
TEST_F(PassTest, AVanishedFareOfADayThatAnsweredIsSoldOutOnce) {
  auto id = addOslBkk();
  answerDayOne({sk1({{"business", 2}, {"first", 1}})});
  pass();
  // Waits for the first pass's two notices, so that a late one cannot be counted as the sold-out
  // notice below.
  auto before = waitForNotifications(notesBefore + 2).size();

  // Day 1 now answers with no flights. That is evidence that the fare is gone, unlike a day that
  // gave no answer.
  answerDayOne({});
  auto s = pass();

  EXPECT_EQ(s.soldOut, 1);
  auto hits = stored();
  // Two hits from the first pass and a single sold-out record covering both lost cabins.
  ASSERT_EQ(hits.size(), 3u);
  const Match& so = hits.back();
  EXPECT_TRUE(so.soldOut);
  // The suffix keeps the record apart from the hits, which are stored under the plain fare key.
  EXPECT_EQ(so.key, key() + ":soldout");
  EXPECT_EQ(so.route, label());
  EXPECT_EQ(so.cabin, "business,first");
  EXPECT_EQ(so.travelDate, day(1));
  EXPECT_EQ(seenRow(id, key()), "|" + label()) << "the swept row stays, with no cabins";
  auto notes = waitForNotifications(before + 1);
  ASSERT_EQ(notes.size(), before + 1);
  EXPECT_EQ(notes.back().summary, "🔴 Utsolgt");
  EXPECT_EQ(notes.back().body, label() + "\nBusiness, First er ikke lenger tilgjengelig");

  auto third = pass();
  EXPECT_EQ(third.soldOut, 0) << "a swept row reports nothing more";
  EXPECT_EQ(stored().size(), 3u);
}

// The sweep compares cabins, not just fares: {business, first} minus {business} leaves first as
// lost. The flight itself is still offered, and business is neither new nor sold out.
TEST_F(PassTest, AFareThatKeepsFewerCabinsIsSoldOutForTheLostOnes) {
  auto id = addOslBkk();
  answerDayOne({sk1({{"business", 2}, {"first", 1}})});
  pass();
  answerDayOne({sk1({{"business", 2}})});
  auto s = pass();
  EXPECT_EQ(s.soldOut, 1);
  EXPECT_EQ(s.newAlerts, 0);
  EXPECT_EQ(stored().back().cabin, "first");
  EXPECT_EQ(seenRow(id, key()), "business|" + label());
}

// The seen row remembers economy from a time when the watcher wanted it. Its absence is not
// reported, because only cabins that are still wanted can be lost.
TEST_F(PassTest, ACabinTheWatcherNoLongerWantsNeverSellsOut) {
  auto id = addOslBkk();
  Database::shared().upsertSeen(id, key(), {"economy", "business"}, label());
  answerDayOne({sk1({{"business", 2}})});
  auto s = pass();
  EXPECT_EQ(s.soldOut, 0);
  EXPECT_EQ(seenRow(id, key()), "business|" + label()) << "the row is rewritten with what matches now";
}

// A day that did not answer with availability data was not looked up again: its remembered fares
// stay remembered, unreported, and come back without a second "new" notice.
TEST_F(PassTest, ADayThatDidNotAnswerSweepsNothing) {
  // `text` is day 1's answer, with std::nullopt for none. `reached` false ends the run before any
  // capture, so neither day is looked up.
  struct Fault {
    const char* name;
    std::optional<std::string> text;
    bool reached;
  };
  const Fault faults[] = {
      {"time-out", std::nullopt, true},
      {"not JSON", std::string("<html>Service unavailable</html>"), true},
      {"error body", std::string(R"({"errors":[{"code":"500"}]})"), true},
      {"never reached", std::nullopt, false},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    Database::resetShared();
    Database::shared().set("community_url", "http://127.0.0.1:9/");
    auto id = addOslBkk();
    answerDayOne({sk1({{"business", 2}})});
    pass();
    ASSERT_EQ(stored().size(), 1u);

    std::string one = compactDay(1);
    // Day 2 still answers properly in the reached cases. The lookup as a whole therefore succeeds,
    // and the sweep has to tell the two days apart.
    engine.answer = [&](const std::string&, const std::string&, const std::string& d) {
      return d == one ? f.text : std::optional<std::string>(awardText({}));
    };
    // Never reached: the run ends before its first capture (the login window was opened, say).
    engine.stopAfter = f.reached ? std::nullopt : std::optional<std::size_t>(0);
    auto s = pass();
    // Lifted again so that the limit does not cut short the passes that follow.
    engine.stopAfter.reset();
    EXPECT_EQ(s.soldOut, 0);
    EXPECT_EQ(stored().size(), 1u) << "no sold-out record";
    EXPECT_EQ(seenRow(id, key()), "business|" + label());

    // The row was kept, so the returning fare meets its own cabin there: {business} minus
    // {business} leaves nothing new.
    if (f.reached) {
      answerDayOne({sk1({{"business", 2}})});
      auto back = pass();
      EXPECT_EQ(back.newAlerts, 0) << "the fare is still known when its day answers again";
    }
    // Takes the round's hit along with the watcher; the next round asserts exactly one stored hit
    // after its first pass.
    Database::shared().deleteSearch(id);
  }
}

// No answer is scripted, so both days come back missing. That is reported as an error, yet the
// watcher is marked as checked and the summary is stored.
TEST_F(PassTest, EveryDayMissingIsAnErrorLineAndACheckWithZero) {
  auto id = addOslBkk();
  // A count of 5 is put in first, so that the 0 below can only have been written by the pass.
  Database::shared().markChecked(id, 5);
  auto s = pass();
  ASSERT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.errors[0], "søk " + std::to_string(id) + ": SAS ga ingen data — sjekk EuroBonus-innloggingen (Innstillinger).");
  EXPECT_EQ(watcher(id).lastFound, 0);
  EXPECT_TRUE(Worker::loadSummary());
}

// The login lost during the run, by the run's recovery or by a login check beside it, outweighs the
// missing days; a run that stopped before its first day is no error while the login holds.
TEST_F(PassTest, TheRunsEndDecidesTheLookupsError) {
  // `reached` false stops the run before its first capture, and `loggedOut` is the login state
  // from the start of the run on. An empty `error` means the pass must report none.
  struct Case {
    const char* name;
    bool reached;
    bool withFares;
    bool loggedOut;
    const char* error;  // empty: none
  };
  // The login is consulted only when the lookup brought nothing: with fares in hand, a logout
  // during the run raises no error. Without them, a logout goes before missing data.
  const Case cases[] = {
      {"stopped before the first day", false, false, false, ""},
      {"stopped before the first day, logged out meanwhile", false, false, true, errText::loggedOut},
      {"every day missing", true, false, false, errText::noData},
      {"every day missing, logged out", true, false, true, errText::loggedOut},
      {"fares, then logged out", true, true, true, ""},
  };
  auto id = addOslBkk();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.withFares) {
      answerDayOne({sk1({{"business", 2}})});
    } else {
      engine.answer = [](const std::string&, const std::string&, const std::string&) { return std::nullopt; };
    }
    engine.stopAfter = c.reached ? std::nullopt : std::optional<std::size_t>(0);
    // The login is dropped when the run starts and not before pass(), because a pass that begins
    // logged out is turned away before any lookup.
    engine.onRunStart = [&] { engine.loggedOut = c.loggedOut; };
    auto s = pass();
    // Restored for the next round, whose pass would otherwise not get as far as its run.
    engine.loggedOut = false;
    // An empty C string has its terminator at index 0, which reads as false and selects the empty
    // error list.
    EXPECT_EQ(s.errors, c.error[0] ? std::vector<std::string>{"søk " + std::to_string(id) + ": " + c.error}
                                   : std::vector<std::string>{});
  }
}

// Day 2 is missing and day 1 returns a JSON object that lists no flights. A single parsed object
// is enough to keep the lookup from counting as without data.
TEST_F(PassTest, AllDaysMissingButOneObjectWithoutFlightsIsNoError) {
  addOslBkk();
  std::string one = compactDay(1);
  engine.answer = [one](const std::string&, const std::string&, const std::string& d) {
    return d == one ? std::optional<std::string>(R"({"notice":"maintenance"})") : std::nullopt;
  };
  auto s = pass();
  EXPECT_TRUE(s.errors.empty());
  EXPECT_EQ(s.fetched, 0);
}

// Without partners the long-haul leg is looked up from CPH whatever the origin. Both origins, OSL
// and BGO, therefore collapse into one outbound group, and the return dates add the reverse group.
TEST_F(PassTest, WithoutPartnersTheOffersFormIsReadFromTheHub) {
  Search s;
  s.origin = "OSL,BGO";
  s.destination = "BKK";
  s.dateFrom = day(1);
  s.dateTo = day(1);
  s.returnDateFrom = day(5);
  s.returnDateTo = day(5);
  auto id = addWatcher(s);
  // The answer repeats the codes it was asked for, so the fares belong to the CPH legs and not to
  // the watcher's own origins.
  engine.answer = [&](const std::string& o, const std::string& d, const std::string& dd) {
    std::string iso = dd.substr(0, 4) + "-" + dd.substr(4, 2) + "-" + dd.substr(6, 2);
    return std::optional<std::string>(offersText({flightOn(iso, o, d, "SK973", {{"business", 4}})}));
  };
  auto sum = pass();
  ASSERT_EQ(engine.runs.size(), 1u);
  std::vector<LegGroup> want = {{"CPH", "BKK", {compactDay(1)}}, {"BKK", "CPH", {compactDay(5)}}};
  // Two groups with one day each: four origin and direction pairs have become two lookups.
  EXPECT_EQ(engine.runs[0], want);
  EXPECT_EQ(engine.forms, std::vector<ResponseForm>{ResponseForm::offers});
  // One flight in each direction with business seats, so one new hit for the outbound leg and one
  // for the return.
  EXPECT_EQ(sum.newAlerts, 2);
  auto hits = stored();
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].searchId, id);
  EXPECT_NE(hits[0].bookingURL, "") << "the offers form carries the points booking page";
}

// Checks that three views of one pass agree: the returned summary, the stored one and the state
// the application shows.
TEST_F(PassTest, ReloadAfterAPassShowsItsHitsCountsAndSummary) {
  auto id = addOslBkk();
  answerDayOne({sk1({{"business", 2}, {"first", 1}})});
  auto& state = AppState::shared();
  int lastPollSignals = 0;
  auto conn = state.signalLastPoll().connect([&] { ++lastPollSignals; });
  auto s = pass();
  conn.disconnect();
  EXPECT_GE(lastPollSignals, 1);
  ASSERT_TRUE(state.lastPoll());
  EXPECT_EQ(*state.lastPoll(), s);
  EXPECT_EQ(*Worker::loadSummary(), s);
  EXPECT_EQ(state.matches().size(), 2u);
  // at() throws if the watcher has no count, so a missing entry fails the test instead of reading
  // as 0.
  EXPECT_EQ(state.matchCounts().at(id), 2);
  EXPECT_EQ(state.newToday(), 2);
  ASSERT_EQ(state.searches().size(), 1u);
  EXPECT_TRUE(state.searches()[0].lastChecked);
}

// The state follows the end of the pass: inside that one emission, with the running flag already down
// and before pollOnce() hands back its summary; each field it tells of is new, and so are the others.
TEST_F(PassTest, TheStateReloadsAtThePassEndBeforeThePassReturns) {
  auto id = addOslBkk();
  answerDayOne({sk1({{"business", 2}})});
  auto& state = AppState::shared();
  std::vector<std::string> order;
  // Notes which signal came and, in the same line, whether the pass was still running or a field
  // was still old. Any mistake in order thus shows as a different text in the final comparison.
  auto seen = [&](const char* field) {
    std::string line = field;
    if (worker.isRunning()) line += " while running";
    // Every handler checks all four fields, not just its own: the state must take over the whole
    // reload before it tells of the first change.
    if (state.matches().size() != 1 || state.matchCounts().count(id) == 0 || !state.lastPoll() ||
        !state.searches().at(0).lastChecked) {
      line += " with old fields";
    }
    order.push_back(line);
  };
  auto c1 = state.signalSearches().connect([&] { seen("searches"); });
  auto c2 = state.signalMatches().connect([&] { seen("matches"); });
  auto c3 = state.signalLastPoll().connect([&] { seen("lastPoll"); });
  // The expected order has the state's three lines before this one, so its reload must run ahead
  // of this handler within the same emission.
  auto c4 = worker.signalPassEnded().connect([&](const std::optional<PollSummary>& s) {
    order.push_back(s ? "ended with summary" : "ended without summary");
  });
  // Worker and list are passed as parameters because a coroutine's frame keeps its parameters,
  // while a lambda's captures stay in the lambda object.
  auto run = [](Worker& w, std::vector<std::string>& out) -> Task<void> {
    co_await w.pollOnce();
    out.push_back("returned");
  };
  auto task = run(worker, order);
  runTask(std::move(task), std::chrono::seconds(20));
  // Goes through pointers so that the connections themselves are cut. The handlers refer to locals
  // of this test and must not outlive them.
  for (auto* c : {&c1, &c2, &c3, &c4}) c->disconnect();
  EXPECT_EQ(order, (std::vector<std::string>{"searches", "matches", "lastPoll", "ended with summary", "returned"}));
}

// With no enabled watcher nothing is stored, but the state still reloads: a watcher paused or added
// behind its back shows after the pass.
TEST_F(PassTest, APassWithNoEnabledWatcherStillReloadsTheState) {
  auto id = addOslBkk();
  Database::shared().toggleSearch(id);
  auto& state = AppState::shared();
  // Brings the state level with the store before the rename, so that a new name afterwards can
  // only come from the pass.
  state.reload();
  ASSERT_EQ(state.searches().size(), 1u);
  Database::shared().renameSearch(id, "Bak ryggen");  // behind the state's back
  // The outer optional tells whether the signal came at all, the inner one whether it brought a
  // summary. A plain optional could not tell "ended without summary" from "never ended".
  std::optional<std::optional<PollSummary>> ended;
  auto conn = worker.signalPassEnded().connect([&](const std::optional<PollSummary>& s) { ended = s; });
  pass();
  conn.disconnect();
  ASSERT_TRUE(ended);
  EXPECT_FALSE(*ended) << "no summary is stored for a pass without watchers";
  EXPECT_FALSE(Worker::loadSummary());
  EXPECT_EQ(state.searches().at(0).name, "Bak ryggen");
}

// A reload that finds the store as it was tells nobody anything.
TEST_F(PassTest, AReloadThatChangesNothingIsNotTold) {
  addOslBkk();
  auto& state = AppState::shared();
  // This first reload takes up the new watcher and may well signal. The handlers are connected
  // after it, so only the second, unchanged reload is counted.
  state.reload();
  int told = 0;
  auto c1 = state.signalSearches().connect([&] { ++told; });
  auto c2 = state.signalMatches().connect([&] { ++told; });
  auto c3 = state.signalMatchCounts().connect([&] { ++told; });
  auto c4 = state.signalLastPoll().connect([&] { ++told; });
  state.reload();
  for (auto* c : {&c1, &c2, &c3, &c4}) c->disconnect();
  EXPECT_EQ(told, 0);
}

// Runs recorded answers through parser, pass and store together: a fare with mixed cabins, then an
// error body, then an empty flight list. Only the last of these may sell the fare out.
TEST_F(PassTest, TheParsersFixturesThroughAPass) {
  auto fixture = [](const char* name) { return readFile(std::string(TV_FIXTURES) + "/sas/" + name); };
  Search s;
  s.origin = "OSL";
  s.destination = "BKK";
  s.dateFrom = day(1);
  s.cabins = {"business", "premeco", "first"};
  s.includePartners = true;
  auto id = addWatcher(s);
  // The fixture's day moved to the watcher's, so its fare belongs to the looked-up leg.
  std::string text = fixture("award-mixed-cabins.json");
  // An unreadable or missing fixture stops the test here, before the passes fail for a less
  // obvious reason.
  ASSERT_FALSE(text.empty());
  for (auto at = text.find("2025-03-14"); at != std::string::npos; at = text.find("2025-03-14")) {
    // Both dates have ten characters, so the text keeps its length and layout.
    text.replace(at, 10, day(1));
  }
  // `text` is captured by reference and copied at each call, so assigning to it below changes the
  // engine's next answer without a new function.
  engine.answer = [&](const std::string&, const std::string&, const std::string&) { return std::optional(text); };

  auto first = pass();
  EXPECT_EQ(first.newAlerts, 2) << "business with 5 seats and premium with 1; first has no seat count";
  auto seen = Database::shared().seenCabins(id);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen.begin()->first, day(1) + "-OSL-BKK-TG955");
  EXPECT_EQ(seen.begin()->second.first, (std::set<std::string>{"business", "premeco"}));

  // The site's error body for a lapsed login answers the day without availability data.
  text = fixture("award-error.json");
  auto second = pass();
  EXPECT_EQ(second.soldOut, 0);
  // The body is still a JSON object, so even as the only day's answer it does not count as missing
  // data; it just proves nothing about the fares.
  EXPECT_TRUE(second.errors.empty());
  EXPECT_EQ(Database::shared().seenCabins(id).begin()->second.first, (std::set<std::string>{"business", "premeco"}));

  // The flight list is present and empty, which makes this availability data: the day was looked
  // up and the fare is not there.
  text = R"({"outboundFlights":[]})";
  EXPECT_EQ(pass().soldOut, 1) << "a day that answers without the flight sells it out";
}
