// The course of a pass: rotation of long watchers, watchers disabled meanwhile, triggers that come
// while a pass or a revival runs, the login revival's spacing and the early end when the login is lost.
#include <gtest/gtest.h>

#include "EngineEnv.hpp"
#include "FareTexts.hpp"
#include "RunTask.hpp"
#include "SampleRecords.hpp"
#include "models/TLLog.hpp"
#include "platform/Spawn.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"

using namespace tv;
using namespace tv::test;
using namespace std::chrono_literals;

namespace {

// A trigger of its own; the summary lands in `out`, which the test keeps.
Task<void> pollInto(Worker* w, std::shared_ptr<std::optional<PollSummary>> out) { *out = co_await w->pollOnce(); }

// Every test scripts `engine`, runs the pass to its end with pass(), then reads what the engine
// recorded: `engine.runs` holds one entry per lookup run, each a list of route groups with their
// days.
class PassFlowTest : public EngineTest {
protected:
  // Days are counted from today through day(), so addOneWay("OSL", "ARN", 1, 70) makes seventy
  // one-day legs. Partners are included because that makes the lookup use the award form, the one
  // awardText() writes.
  std::int64_t addOneWay(const std::string& origin, const std::string& dest, int fromDay, int toDay) {
    Search s = sample::watcher(origin, dest, day(fromDay), day(toDay));
    s.includePartners = true;
    return addWatcher(s);
  }
  // An award answer with no flights is still an answer: the day counts as looked up and may sell
  // out a remembered fare. Returning std::nullopt instead would make it a missing day.
  void answerEmpty() {
    engine.answer = [](const std::string&, const std::string&, const std::string&) {
      return std::optional<std::string>(awardText({}));
    };
  }
  // Joins the days of a run's groups in lookup order, so positions in the result match positions
  // in the batch. at() throws when there was no such run, which fails the test instead of reading
  // past the end.
  std::vector<std::string> daysOfRun(std::size_t run) {
    std::vector<std::string> out;
    for (const auto& g : engine.runs.at(run)) out.insert(out.end(), g.days.begin(), g.days.end());
    return out;
  }
  std::string logText() { return readFile(home.appDir() + "/ui.log"); }
};

}  // namespace

// A pass looks up at most 60 legs and stores where it stopped. The cursor is a zero-based index:
// legs 0 to 59 leave it at 60, and the next pass takes legs 60 to 69 and then 0 to 49.
TEST_F(PassFlowTest, AWatcherOfSeventyLegsRotatesSixtyPerPass) {
  auto id = addOneWay("OSL", "ARN", 1, 70);
  answerEmpty();
  std::vector<std::int64_t> totals;
  auto conn = worker.signalRotationTotal().connect([&](std::int64_t v) { totals.push_back(v); });

  pass();
  EXPECT_EQ(Database::shared().get("lookup_cursor_" + std::to_string(id)), "60");
  // The lookup total is this pass's batch, the rotation total the watcher's whole window; they
  // differ as soon as a window exceeds the batch limit.
  EXPECT_EQ(worker.lookupTotal(), 60);
  EXPECT_EQ(worker.rotationTotal(), 70);
  // Told on a change only: the rotation was 0 before the pass and 70 from its start.
  EXPECT_EQ(totals, (std::vector<std::int64_t>{70}));
  pass();
  conn.disconnect();

  auto first = daysOfRun(0), second = daysOfRun(1);
  // The sizes are asserted, not just expected, because front() and second[10] below are undefined
  // on a shorter list.
  ASSERT_EQ(first.size(), 60u);
  ASSERT_EQ(second.size(), 60u);
  EXPECT_EQ(first.front(), compactDay(1));
  EXPECT_EQ(second.front(), compactDay(61)) << "the second pass continues after the first batch";
  // Days 61 to 70 fill positions 0 to 9, so position 10 is the first one after the wrap.
  EXPECT_EQ(second[10], compactDay(1)) << "and wraps to the window's first day";
  EXPECT_EQ(engine.runs[1].size(), 1u) << "one route: the wrapped batch is one group";
  // 60 + 60 = 120, and 120 modulo 70 legs is 50, so a third pass would begin with day 51.
  EXPECT_EQ(Database::shared().get("lookup_cursor_" + std::to_string(id)), "50");
  EXPECT_EQ(worker.lookupDone(), 60);
}

// A fare may only be called sold out by a pass that looked up its day. Day 65 is leg 64, beyond
// the first batch of legs 0 to 59 but inside the second one.
TEST_F(PassFlowTest, ASeenFareOutsideThisPassesBatchIsLeftAlone) {
  auto id = addOneWay("OSL", "ARN", 1, 70);
  std::string key = day(65) + "-OSL-ARN-SK1";
  // The row is written straight to the store, as if an earlier pass had found the fare. The key
  // must have the form the pass itself builds, date-origin-destination-flight, or the sweep could
  // not tie it to the day.
  Database::shared().upsertSeen(id, key, {"business"}, "OSL-ARN " + day(65) + " · SK1");
  answerEmpty();
  auto s = pass();  // days 1…60
  EXPECT_EQ(s.soldOut, 0);
  EXPECT_EQ(Database::shared().seenCabins(id).at(key).first, (std::set<std::string>{"business"}));
  auto next = pass();  // days 61…70, 1…50
  EXPECT_EQ(next.soldOut, 1) << "once its day is looked up and answers without it, it is gone";
}

// The watcher is switched off or deleted from inside its own lookup, after the pass has already
// picked it. The pass must notice both cases, drop the answer it was fetching and go on to the
// other watcher.
TEST_F(PassFlowTest, AWatcherDisabledDuringItsLookupLeavesNoTrace) {
  for (bool deleteIt : {false, true}) {
    SCOPED_TRACE(deleteIt ? "deleted" : "disabled");
    auto gone = addOneWay("OSL", "ARN", 1, 3);
    auto stays = addOneWay("OSL", "CPH", 1, 1);
    engine.answer = [&](const std::string& o, const std::string& d, const std::string& dd) {
      // The engine is asked with compact days while fares carry dashed ones: 20250314 becomes
      // 2025-03-14.
      std::string iso = dd.substr(0, 4) + "-" + dd.substr(4, 2) + "-" + dd.substr(6, 2);
      return std::optional<std::string>(awardText({flightOn(iso, o, d, "SK1", {{"business", 2}})}));
    };
    // The captures add up across passes, so the list is emptied to let this round's count stand
    // alone.
    engine.captured.clear();
    engine.beforeCapture = [&](const std::string&, const std::string& d, const std::string&) {
      if (d != "ARN") return;
      if (deleteIt) {
        Database::shared().deleteSearch(gone);
      } else if (watcher(gone).enabled) {
        // toggleSearch() flips the flag, so without the check on `enabled` a second ARN capture
        // would switch the watcher back on.
        Database::shared().toggleSearch(gone);
      }
    };
    auto s = pass();
    // The hook refers to `gone` and `deleteIt`, which end with this round, so it must not outlive
    // the pass.
    engine.beforeCapture = nullptr;

    // Both watchers count as searched, since the pass had begun the lookup of the one that went
    // away.
    EXPECT_EQ(s.searches, 2);
    EXPECT_EQ(s.fetched, 1) << "only the watcher that stayed counts its fare";
    EXPECT_TRUE(s.errors.empty());
    // One ARN capture and one CPH capture. Had the run gone on after the watcher was gone, the
    // three ARN days would have made it four.
    EXPECT_EQ(engine.captured.size(), 2u) << "the abort test ends the run after the first day";
    EXPECT_FALSE(watcher(gone).lastChecked);
    EXPECT_TRUE(Database::shared().seenCabins(gone).empty());
    auto stored = Database::shared().recentMatches(100);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].searchId, stays);
    // The next round again expects two searches and one stored hit, so neither watcher nor hit may
    // be left over.
    Database::shared().deleteSearch(gone);
    Database::shared().deleteSearch(stays);
  }
}

// Only one pass runs at a time. The second pollOnce() starts while the first is inside a capture,
// and it returns at once without queueing a pass of its own.
TEST_F(PassFlowTest, ASecondTriggerDuringAPassGetsTheEmptySummary) {
  addOneWay("OSL", "ARN", 1, 2);
  answerEmpty();
  auto second = std::make_shared<std::optional<PollSummary>>();
  TaskHandle h;
  engine.beforeCapture = [&](const std::string&, const std::string&, const std::string&) {
    // The hook runs before both days' captures; the handle's validity keeps it to a single extra
    // trigger.
    if (!h.valid()) h = spawn("second trigger", pollInto(&worker, second));
  };
  Date before = dateNow();
  auto first = pass();
  // No wait is needed: the second trigger has to be finished by the time the first pass is, and an
  // unset result here would mean it was held up.
  ASSERT_TRUE(*second);
  PollSummary empty;
  // The turned-away summary carries the time of the call and nothing else. Copying that time over
  // lets one comparison check that each remaining field has its default.
  empty.at = (*second)->at;
  EXPECT_EQ(**second, empty);
  EXPECT_GE((*second)->at, before);
  EXPECT_EQ(first.searches, 1);
  EXPECT_EQ(engine.runs.size(), 1u);
}

// The verification suspends the first call without marking a pass as running, so a trigger
// arriving then may start one. When the first call resumes it has to check again and yield to the
// running pass, or the watcher would be looked up twice.
TEST_F(PassFlowTest, ATriggerDuringARevivalRunsItsPassWhileTheRevivingCallReturnsEmpty) {
  addOneWay("OSL", "ARN", 1, 2);
  answerEmpty();
  engine.loggedOut = true;
  engine.verifyDelay = 50ms;
  auto other = std::make_shared<std::optional<PollSummary>>();
  TaskHandle h;
  // The verification reports `checking` at once; a trigger that arrives then goes straight on.
  engine.onVerifyStart = [&] {
    // The login comes back before the spawn, otherwise the trigger would find itself logged out as
    // well and start no pass.
    engine.loggedOut = false;
    h = spawn("trigger during revival", pollInto(&worker, other));
  };
  // Two days at 30ms each keep the triggered pass busy for about 60ms, longer than the 50ms
  // verification, so the reviving call returns to find it still running.
  engine.captureDelay = 30ms;

  auto reviving = pass();
  // The reviving call may come back while the other pass is still capturing. Its result is awaited
  // here because the lines below dereference it.
  ASSERT_TRUE(spinUntil([&] { return other->has_value(); }, 5s));

  EXPECT_EQ(reviving.searches, 0);
  EXPECT_EQ((*other)->searches, 1);
  EXPECT_EQ(engine.verifyCalls, 1);
  EXPECT_EQ(engine.runs.size(), 1u) << "one pass looked the watcher up, not two at once";
  EXPECT_FALSE(worker.isRunning());
  // The stored summary is the one of the pass that ran; the empty one of the reviving call must
  // not overwrite it.
  EXPECT_EQ(Worker::loadSummary(), *other);
}

// Three passes walk through the spacing: too soon after the last attempt, late enough but
// unsuccessful, and successful. `verifyCalls` adds up over them, from 0 to 1 to 2.
TEST_F(PassFlowTest, TheRevivalIsTriedAtMostEveryThirtyMinutes) {
  addOneWay("OSL", "ARN", 1, 1);
  answerEmpty();
  engine.loggedOut = true;

  // 600 seconds is ten minutes, within the half hour, so the pass ends without a verification and
  // without a log line.
  worker.setLastRevivalAttempt(dateNow() - 600);
  auto s = pass();
  EXPECT_EQ(s.searches, 0);
  EXPECT_EQ(engine.verifyCalls, 0);
  EXPECT_EQ(logText().find("worker: utlogget"), std::string::npos);

  // 1860 seconds is 31 minutes, just past the limit of 1800.
  worker.setLastRevivalAttempt(dateNow() - 1860);
  Date before = dateNow();
  s = pass();
  EXPECT_EQ(s.searches, 0) << "still logged out after the verification";
  EXPECT_EQ(engine.verifyCalls, 1);
  ASSERT_TRUE(worker.lastRevivalAttempt());
  // The attempt is timed even when it fails; otherwise a lasting logout would bring a new
  // verification at every pass.
  EXPECT_GE(*worker.lastRevivalAttempt(), before);
  EXPECT_NE(logText().find("worker: utlogget — proever samlet re-innlogging (neste forsoek om 30 min)"),
            std::string::npos);
  EXPECT_FALSE(Worker::loadSummary()) << "a turned-away pass stores nothing";

  // The pass above has just recorded an attempt, which would hold back this one for another thirty
  // minutes.
  worker.clearLastRevivalAttempt();
  // The login returns only as the verification ends, so the pass can go on only by checking the
  // login again afterwards.
  engine.onVerifyEnd = [&] { engine.loggedOut = false; };
  s = pass();
  EXPECT_EQ(engine.verifyCalls, 2);
  EXPECT_EQ(s.searches, 1) << "a revival that worked goes on with the pass";
}

// A lost login concerns all watchers, so the pass stops instead of collecting the same error from
// each. It still ends in the ordinary way, with stored summary and finished progress.
TEST_F(PassFlowTest, ALostLoginEndsTheLoopAndTheSummaryIsStillStored) {
  auto a = addOneWay("OSL", "ARN", 1, 2);
  auto b = addOneWay("OSL", "CPH", 1, 2);
  engine.answer = [&](const std::string&, const std::string&, const std::string&) {
    engine.loggedOut = true;  // the run's recovery failed
    return std::optional<std::string>();
  };
  std::vector<PassProgress> progress;
  auto conn = worker.signalProgress().connect([&](PassProgress p) { progress.push_back(p); });
  auto s = pass();
  conn.disconnect();

  ASSERT_EQ(s.errors.size(), 1u);
  // The day is missing too, but the error names the lost login, which is the cause the user can
  // act on.
  EXPECT_EQ(s.errors[0], "søk " + std::to_string(a) +
                             ": Ikke innlogget hos SAS — søkene får ingen data. Logg inn via Innstillinger.");
  EXPECT_EQ(s.searches, 1);
  // The failed watcher counts as checked; the one never reached keeps its empty check time.
  EXPECT_TRUE(watcher(a).lastChecked);
  EXPECT_FALSE(watcher(b).lastChecked) << "the remaining watchers are not looked up";
  EXPECT_EQ(engine.runs.size(), 1u);
  EXPECT_EQ(Worker::loadSummary(), s);
  // The progress closes at {2, 2} although only one watcher was looked up, so a progress display
  // does not stay half full.
  EXPECT_EQ(progress.back(), (PassProgress{2, 2}));
  EXPECT_EQ(progress.front(), (PassProgress{0, 2}));
}

// With the login intact, a lookup without data is one watcher's own failure: it adds an error
// line, sets that watcher's count to 0 and lets the loop continue.
TEST_F(PassFlowTest, AFailureWhileCheckingGoesOnWithTheNextWatcher) {
  auto a = addOneWay("OSL", "ARN", 1, 1);
  auto b = addOneWay("OSL", "CPH", 1, 1);
  engine.answer = [](const std::string&, const std::string& d, const std::string&) {
    return d == "ARN" ? std::optional<std::string>() : std::optional<std::string>(awardText({}));
  };
  std::vector<PassProgress> progress;
  auto conn = worker.signalProgress().connect([&](PassProgress p) { progress.push_back(p); });
  auto s = pass();
  conn.disconnect();
  EXPECT_EQ(s.errors.size(), 1u);
  EXPECT_EQ(s.searches, 2);
  EXPECT_EQ(watcher(a).lastFound, 0);
  EXPECT_TRUE(watcher(b).lastChecked);
  // Told on a change only: the first watcher's {0, 2} is the pass's start.
  EXPECT_EQ(progress, (std::vector<PassProgress>{{0, 2}, {1, 2}, {2, 2}}));
}

// The search is validated before the engine is called. Each case breaks one requirement, and the
// watcher is deleted afterwards so that the next pass has only its own error line.
TEST_F(PassFlowTest, AWatcherWithoutCodesOrDaysFailsBeforeAnyLookup) {
  struct Case {
    const char* origin;
    const char* dest;
    bool withDay;
    const char* message;
  };
  const Case cases[] = {
      {" , ", "BKK", true, "Søket mangler avreisested."},
      {"OSL", "", true, "Søket mangler destinasjon."},
      {"OSL", "BKK", false, "SAS-søk krever avreisedato."},
  };
  for (const auto& c : cases) {
    Search s;
    s.origin = c.origin;
    s.destination = c.dest;
    // Only the first day is set; a missing last day is not among the errors tested here.
    if (c.withDay) s.dateFrom = day(1);
    auto id = addWatcher(s);
    auto sum = pass();
    ASSERT_EQ(sum.errors.size(), 1u) << c.message;
    EXPECT_EQ(sum.errors[0], "søk " + std::to_string(id) + ": " + c.message);
    Database::shared().deleteSearch(id);
  }
  // Checked once after all cases, since the runs add up: one single lookup in any round would
  // show.
  EXPECT_TRUE(engine.runs.empty());
}

// A pass without work still raises and lowers its running flag and makes the state reload, but
// leaves the stored summary unset and the progress at {0, 0}.
TEST_F(PassFlowTest, WithNoEnabledWatcherThePassOnlyFlipsItsFlagAndReloads) {
  Search off;
  off.origin = "OSL";
  off.destination = "ARN";
  off.dateFrom = day(1);
  auto id = addWatcher(off);
  Database::shared().toggleSearch(id);
  auto& state = AppState::shared();
  ASSERT_EQ(state.searches().size(), 1u);
  // Renamed in the store only, so the state still holds the old name. Seeing the new one after the
  // pass proves that a reload took place.
  Database::shared().renameSearch(id, "Renamed");

  std::vector<bool> flags;
  auto conn = worker.signalIsRunning().connect([&](bool v) { flags.push_back(v); });
  auto s = pass();
  conn.disconnect();

  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(s.searches, 0);
  EXPECT_FALSE(Worker::loadSummary());
  EXPECT_EQ(state.searches()[0].name, "Renamed") << "the application state was reloaded";
  EXPECT_EQ(worker.progress(), (PassProgress{0, 0}));
}

// The status text follows the events of the run: the watcher's name first, then the two login
// events, then the route once days are captured, and an empty text when the pass is over.
TEST_F(PassFlowTest, ProgressTextsFollowTheEngine) {
  Search s = sample::watcher("OSL", "ARN", day(1), day(2));
  s.name = "Sommer";
  s.includePartners = true;
  addWatcher(s);
  answerEmpty();
  // These events come before the first day capture. They change the text but must not move the
  // lookup count, which ends at 2 for two days and not at 4.
  engine.prelude = {LegEvent::waitingForLogin(), LegEvent::renewingLogin()};
  std::vector<std::string> texts;
  auto conn = worker.signalStatusText().connect([&](const std::string& t) { texts.push_back(t); });
  pass();
  conn.disconnect();
  // The second day's text is the first day's: a change only is told.
  std::vector<std::string> want = {"Sjekker Sommer…", "Venter til du er ferdig innlogget…",
                                   "Sjekker Sommer — logger inn på nytt", "Sjekker Sommer — OSL→ARN", ""};
  EXPECT_EQ(texts, want);
  EXPECT_EQ(worker.lookupDone(), 2) << "only day captures count";
  EXPECT_EQ(worker.lookupTotal(), 2);
  EXPECT_FALSE(worker.isRunning());
}

// After a login the worker either uses it at once for a pass or, with nothing to look up, only
// verifies it. The counters show that exactly one of the two happens per call.
TEST_F(PassFlowTest, TheLoginFollowUpPassesWithAnEnabledWatcherElseChecksTheLogin) {
  Search s;
  s.origin = "OSL";
  s.destination = "ARN";
  s.dateFrom = day(1);
  s.includePartners = true;
  auto id = addWatcher(s);
  answerEmpty();
  // Set first so that the clearing has something to remove; on an attempt that was never set the
  // expectation would hold by itself.
  worker.setLastRevivalAttempt(dateNow());
  worker.clearLastRevivalAttempt();
  EXPECT_FALSE(worker.lastRevivalAttempt());

  runTask(worker.loginFollowUp());
  EXPECT_EQ(engine.runs.size(), 1u);
  EXPECT_EQ(engine.verifyCalls, 0);

  Database::shared().toggleSearch(id);
  // The run count stays at 1 from the first call, so this call went to the verification alone.
  runTask(worker.loginFollowUp());
  EXPECT_EQ(engine.runs.size(), 1u);
  EXPECT_EQ(engine.verifyCalls, 1);
}

// Compared by address, because the question is which object is registered and not whether two
// workers are in the same state.
TEST_F(PassFlowTest, TheSharedWorkerIsTheEnginesPollingSide) {
  Worker& shared = Worker::shared();
  EXPECT_EQ(&pollingSide(), &shared);
  EXPECT_NE(&pollingSide(), &worker) << "a worker of a test's own is not registered";
  EXPECT_FALSE(pollingSide().isRunning());
}
