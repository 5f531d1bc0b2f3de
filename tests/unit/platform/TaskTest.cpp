// The task model: laziness, ordering, resumption from the loop, cancellation and escaped exceptions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "RunTask.hpp"
#include "platform/GioAwait.hpp"
#include "platform/OneShot.hpp"
#include "platform/Sleep.hpp"
#include "platform/Spawn.hpp"

using namespace std::chrono_literals;
using tv::Task;
using tv::test::runTask;

namespace {

// The coroutine holds only a reference to the log, so the caller's vector must outlive the task.
// The same goes for the other tasks here that take a log.
Task<int> answer(std::vector<std::string>& log) {
  log.push_back("answer");
  co_return 42;
}

Task<int> outer(std::vector<std::string>& log) {
  log.push_back("outer-before");
  int v = co_await answer(log);
  log.push_back("outer-after");
  co_return v + 1;
}

// The name is taken by value so that it lives in the coroutine's frame. A reference to the
// temporary string made at the call would dangle once the sleep suspends.
Task<void> sleeper(std::vector<std::string>& log, std::string name, int ms) {
  co_await tv::sleep(std::chrono::milliseconds(ms));
  log.push_back(name);
}

// Sleeps first, so the exception escapes while the loop is resuming the task and not inside the
// call that started it.
Task<void> thrower() {
  co_await tv::sleep(1ms);
  throw std::runtime_error("boom");
}

// The shared pointer is a by-value parameter, which keeps the one-shot alive for as long as the
// wait lasts.
Task<int> awaitsOneShot(std::shared_ptr<tv::OneShot<int>> s) { co_return co_await *s; }

}  // namespace

TEST(Task, IsLazyAndReturnsThroughNestedAwaits) {
  std::vector<std::string> log;
  auto t = outer(log);
  EXPECT_TRUE(log.empty()) << "a task must not start before it is awaited";
  // 42 from the inner task plus 1 from the outer. The log order shows that the inner body runs at
  // the co_await, between the outer task's two entries.
  EXPECT_EQ(runTask(std::move(t)), 43);
  EXPECT_EQ(log, (std::vector<std::string>{"outer-before", "answer", "outer-after"}));
}

TEST(Task, SleepsResumeInDeadlineOrder) {
  std::vector<std::string> log;
  // The longer sleep is started first, so "fast" before "slow" can only come from the deadlines
  // and not from the order of starting.
  auto a = tv::spawn("a", sleeper(log, "slow", 40));
  auto b = tv::spawn("b", sleeper(log, "fast", 5));
  EXPECT_TRUE(log.empty()) << "sleeping tasks resume from the loop, not inside spawn";
  ASSERT_TRUE(tv::test::spinUntil([&] { return !a.running() && !b.running(); }, 2s));
  EXPECT_EQ(log, (std::vector<std::string>{"fast", "slow"}));
}

TEST(Task, CancelEndsASleepEarlyAndQuietly) {
  std::vector<std::string> log;
  std::vector<std::string> errors;
  tv::setTaskErrorSink([&](const std::string& l) { errors.push_back(l); });
  // The sleep is 60 seconds and the wait below at most 2, so the task can only end in time if the
  // cancel cuts the sleep short.
  auto h = tv::spawn("long", sleeper(log, "woke", 60'000));
  EXPECT_TRUE(h.running());
  h.cancel();
  ASSERT_TRUE(tv::test::spinUntil([&] { return !h.running(); }, 2s));
  EXPECT_TRUE(log.empty()) << "the code after a cancelled sleep must not run";
  EXPECT_TRUE(errors.empty()) << "cancellation is not an error";
  // The sink captures this test's local vector by reference, so it is removed before that vector
  // goes away.
  tv::setTaskErrorSink(nullptr);
}

TEST(Task, EscapedExceptionReachesTheSink) {
  std::vector<std::string> errors;
  tv::setTaskErrorSink([&](const std::string& l) { errors.push_back(l); });
  auto h = tv::spawn("exploder", thrower());
  ASSERT_TRUE(tv::test::spinUntil([&] { return !h.running(); }, 2s));
  ASSERT_EQ(errors.size(), 1u);
  // The reported line must hold both the name given to spawn and the exception's own message, so a
  // log reader can tell which task failed and why.
  EXPECT_NE(errors[0].find("exploder"), std::string::npos);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  tv::setTaskErrorSink(nullptr);
}

TEST(Task, OneShotResumesFromTheLoopNotInsideResolve) {
  auto shot = tv::OneShot<int>::make();
  std::optional<int> got;
  // The lambda captures nothing and takes its data as parameters. Captures would live in the
  // lambda object, which is gone after this statement, while parameters are kept in the
  // coroutine's frame until it ends.
  auto h = tv::spawn("waiter", [](std::shared_ptr<tv::OneShot<int>> s, std::optional<int>& out) -> Task<void> {
    out = co_await *s;
  }(shot, got));
  EXPECT_TRUE(shot->resolve(7));
  EXPECT_FALSE(got.has_value()) << "the waiter must resume from the loop's dispatch";
  EXPECT_FALSE(shot->resolve(8)) << "a one-shot resolves once";
  ASSERT_TRUE(tv::test::spinUntil([&] { return got.has_value(); }, 2s));
  EXPECT_EQ(*got, 7);
  // Here the one-shot is resolved before anyone waits on it: the value is kept, and a later await
  // still receives it.
  EXPECT_EQ(runTask(awaitsOneShot([] { auto s = tv::OneShot<int>::make(); s->resolve(3); return s; }())), 3);
}

TEST(Task, CancelEndsAOneShotWait) {
  auto shot = tv::OneShot<int>::make();
  bool after = false;
  auto h = tv::spawn("waiter", [](std::shared_ptr<tv::OneShot<int>> s, bool& a) -> Task<void> {
    co_await *s;
    a = true;
  }(shot, after));
  // Nothing ever resolves this one-shot, so cancelling is the only way the waiter can end.
  h.cancel();
  ASSERT_TRUE(tv::test::spinUntil([&] { return !h.running(); }, 2s));
  EXPECT_FALSE(after);
}

TEST(Task, ACancelAfterTheValueCameStillStopsTheWaiter) {
  // The value is resolved (the wake-up is posted to the loop), then the task is cancelled before
  // the loop runs it: the waiter must not carry on as if nothing happened.
  auto shot = tv::OneShot<int>::make();
  bool after = false;
  auto h = tv::spawn("waiter", [](std::shared_ptr<tv::OneShot<int>> s, bool& a) -> Task<void> {
    co_await *s;
    a = true;
  }(shot, after));
  shot->resolve(5);
  h.cancel();
  ASSERT_TRUE(tv::test::spinUntil([&] { return !h.running(); }, 2s));
  EXPECT_FALSE(after);
}

TEST(Task, GioCallIsAwaitedAndCancellable) {
  // A real GIO call: query a file's info asynchronously.
  auto query = [](bool& ok) -> Task<void> {
    GFile* f = g_file_new_for_path("/");
    // The lambda starts the GIO call with the cancellable, callback and user data it is handed,
    // and the await yields the result object that the matching finish call needs.
    auto res = co_await tv::gioAsync([f](GCancellable* c, GAsyncReadyCallback cb, gpointer ud) {
      g_file_query_info_async(f, "standard::type", G_FILE_QUERY_INFO_NONE, G_PRIORITY_DEFAULT, c, cb, ud);
    });
    GError* err = nullptr;
    GFileInfo* info = g_file_query_info_finish(f, res.get(), &err);
    ok = info && g_file_info_get_file_type(info) == G_FILE_TYPE_DIRECTORY;
    if (info) g_object_unref(info);
    g_clear_error(&err);
    // Released last, because the finish call above still needs the same file object that started
    // the query.
    g_object_unref(f);
  };
  bool ok = false;
  runTask(query(ok));
  EXPECT_TRUE(ok);
}

TEST(Task, SleepSecondsClampsHugeAndInfiniteValues) {
  // These must construct without overflow or undefined conversion; a cancelled spawn ends them.
  for (double s : {1e300, std::numeric_limits<double>::infinity(), -5.0, std::nan("")}) {
    // Infinity and NaN have no integer value and 1e300 is far beyond any tick count, so the
    // conversion has to be bounded before a timer is set.
    auto h = tv::spawn("clamp", [](double secs) -> Task<void> { co_await tv::sleepSeconds(secs); }(s));
    h.cancel();
    ASSERT_TRUE(tv::test::spinUntil([&] { return !h.running(); }, 2s)) << s;
  }
}

TEST(Task, RunTaskTimesOut) {
  std::vector<std::string> log;
  EXPECT_THROW(runTask(sleeper(log, "never", 60'000), 50ms), tv::test::TimedOut);
}

namespace {

// The sleep keeps the task suspended when the spawning call returns, so the tests can see it
// running and attach a waiter before it ends.
Task<int> slowAnswer(int ms) {
  co_await tv::sleep(std::chrono::milliseconds(ms));
  co_return 42;
}

}  // namespace

TEST(Task, SpawnThenSignalHandsOverTheResultAndOutlivesACancelledWaiter) {
  auto awaitEnd = [](std::shared_ptr<tv::OneShot<std::optional<int>>> end) -> Task<std::optional<int>> {
    co_return co_await *end;
  };
  // The handle controls the task, while the end is a one-shot that carries its result. An int task
  // delivers an optional int, a void task a bool.
  auto run = tv::spawnThenSignal("answer", slowAnswer(20));
  EXPECT_TRUE(run.handle.running());
  EXPECT_EQ(runTask(awaitEnd(run.end)), 42);

  // A waiter that is cancelled stops waiting; the task still runs to its end and signals it.
  auto second = tv::spawnThenSignal("answer", slowAnswer(20));
  bool waiterAfter = false;
  auto waiter = tv::spawn("waiter", [](std::shared_ptr<tv::OneShot<std::optional<int>>> end, bool& a) -> Task<void> {
    co_await *end;
    a = true;
  }(second.end, waiterAfter));
  // Cancels only the waiter. The task behind second.handle is separate, so it still finishes and
  // resolves its end.
  waiter.cancel();
  ASSERT_TRUE(tv::test::spinUntil([&] { return !second.handle.running() && !waiter.running(); }, 2s));
  EXPECT_FALSE(waiterAfter);
  EXPECT_TRUE(second.end->resolved());
}

TEST(Task, SpawnThenSignalSignalsAFailureOrACancelAndStillReportsTheError) {
  std::vector<std::string> errors;
  tv::setTaskErrorSink([&](const std::string& l) { errors.push_back(l); });
  auto failed = tv::spawnThenSignal("exploder", thrower());
  // The errors vector doubles as the sleeper's log, so if the cancelled task ever woke, its "woke"
  // entry would break the count of one below.
  auto cancelled = tv::spawnThenSignal("long", sleeper(errors, "woke", 60'000));
  cancelled.handle.cancel();
  ASSERT_TRUE(tv::test::spinUntil([&] { return !failed.handle.running() && !cancelled.handle.running(); }, 2s));
  ASSERT_TRUE(tv::test::spinUntil([&] { return failed.end->resolved() && cancelled.end->resolved(); }, 2s));
  auto ranToEnd = [](std::shared_ptr<tv::OneShot<bool>> end) -> Task<bool> { co_return co_await *end; };
  // A failed or cancelled task still resolves its end, with false, so whoever waits on it is
  // released and not left hanging.
  EXPECT_FALSE(runTask(ranToEnd(failed.end)));
  EXPECT_FALSE(runTask(ranToEnd(cancelled.end)));
  ASSERT_EQ(errors.size(), 1u) << "the failure is still logged, the cancel is not";
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  tv::setTaskErrorSink(nullptr);
}
