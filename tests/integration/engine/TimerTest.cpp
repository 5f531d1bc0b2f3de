// The timer loop: the first pass at once, the stored interval read after every pass, its fallback
// and clamping, a huge or infinite interval, and a restart that cancels the running loop.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "EngineEnv.hpp"
#include "RunTask.hpp"
#include "store/Database.hpp"

using namespace tv;
using namespace tv::test;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// One timer minute lasts 20 ms here.
constexpr double kMinute = 0.02;

// Every start of a pass is seen through the worker's running signal: each time it reports true,
// the slot stores the time, so starts[i] belongs to pass i since the last clear. Tests judge the
// loop by the number of entries and the gaps between them.
class TimerTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The short minute is set before any test starts the loop, so a stored interval of 5 means 5 *
    // 0.02 s = 100 ms of real time.
    worker.setMinuteLength(kMinute);
    conn = worker.signalIsRunning().connect([this](bool on) {
      if (on) starts.push_back(Clock::now());
    });
  }
  // The loop has to end before the slot is disconnected and the base fixture torn down, because
  // stopTimer only asks for the end and the loop needs further spinning to reach it.
  void TearDown() override {
    worker.stopTimer();
    spinUntil([&] { return !worker.timerRunning(); }, 2s);
    conn.disconnect();
    EngineTest::TearDown();
  }
  // Milliseconds between the starts of pass i and i+1.
  double gapMs(std::size_t i) const {
    // The checked at() throws when pass i+1 has not begun, so callers first wait for at least i+2
    // passes.
    return std::chrono::duration<double, std::milli>(starts.at(i + 1) - starts.at(i)).count();
  }
  bool waitForPasses(std::size_t n, std::chrono::milliseconds limit = 3s) {
    return spinUntil([&] { return starts.size() >= n; }, limit);
  }

  std::vector<Clock::time_point> starts;
  sigc::connection conn;
};

}  // namespace

TEST_F(TimerTest, TheFirstPassStartsAtOnceThenTheStoredIntervalHolds) {
  Database::shared().set("poll_interval_min", "5");
  auto begun = Clock::now();
  worker.startTimer(10);
  // No spinning happens between startTimer and this check, so the entry can only come from inside
  // the call.
  ASSERT_EQ(starts.size(), 1u) << "the first pass starts inside startTimer";
  double ms = std::chrono::duration<double, std::milli>(starts[0] - begun).count();
  EXPECT_LT(ms, 50);
  ASSERT_TRUE(waitForPasses(3));
  // Five minutes are 100 ms, so the gap must lie from 90 ms up to 250 ms. The upper margin leaves
  // room for the pass itself and a busy machine.
  EXPECT_GE(gapMs(0), 5 * kMinute * 1000 * 0.9);
  EXPECT_LT(gapMs(0), 5 * kMinute * 1000 + 150);
  EXPECT_GE(gapMs(1), 5 * kMinute * 1000 * 0.9);
}

TEST_F(TimerTest, AnIntervalThatIsNoNumberFallsBackAndSmallOnesBecomeAMinute) {
  struct Case {
    const char* stored;
    double minutes;
  };
  // The leading space makes " 5" unusable, so the 10 given to startTimer applies, a gap of about
  // 200 ms. The other three end at the one-minute floor, about 20 ms.
  const Case cases[] = {{" 5", 10}, {"0.5", 1}, {"-3", 1}, {"nan", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The loop of the case before is still running here; clearing and restarting makes gapMs(0)
    // measure the new loop.
    starts.clear();
    Database::shared().set("poll_interval_min", c.stored);
    worker.startTimer(10);
    ASSERT_TRUE(waitForPasses(2));
    EXPECT_GE(gapMs(0), c.minutes * kMinute * 1000 * 0.9);
    EXPECT_LT(gapMs(0), c.minutes * kMinute * 1000 + 150);
  }
}

TEST_F(TimerTest, ANewIntervalTakesEffectAtTheNextSleep) {
  Database::shared().set("poll_interval_min", "10");
  worker.startTimer(10);
  Database::shared().set("poll_interval_min", "2");  // the first sleep already began with 10
  ASSERT_TRUE(waitForPasses(3));
  EXPECT_GE(gapMs(0), 10 * kMinute * 1000 * 0.9);
  // The second sleep reads 2, about 40 ms, well under the limit of 180 ms that a sleep of 10 would
  // exceed.
  EXPECT_LT(gapMs(1), 10 * kMinute * 1000 * 0.9);
}

TEST_F(TimerTest, AHugeOrInfiniteIntervalSleepsWithoutFailing) {
  for (const char* stored : {"inf", "1e300", "1e12"}) {
    SCOPED_TRACE(stored);
    starts.clear();
    Database::shared().set("poll_interval_min", stored);
    // With a real minute of 60 s even 1e12 minutes is 6e13 s, more than a 64-bit count of
    // nanoseconds can hold, so the sleep length must be limited somewhere.
    worker.setMinuteLength(60);
    worker.startTimer(10);
    spinFor(150ms);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(worker.timerRunning()) << "the loop sleeps instead of ending or spinning";
    worker.stopTimer();
    ASSERT_TRUE(spinUntil([&] { return !worker.timerRunning(); }, 2s)) << "a cancelled sleep ends the loop";
  }
}

TEST_F(TimerTest, ASecondStartCancelsTheFirstLoop) {
  Database::shared().set("poll_interval_min", "5");
  worker.startTimer(10);
  ASSERT_EQ(starts.size(), 1u);
  spinFor(30ms);
  worker.startTimer(10);
  EXPECT_EQ(starts.size(), 2u) << "the new loop starts a pass at once";
  // This spins for 250 ms. A surviving first loop, started 30 ms earlier, would add passes near 70
  // and 170 ms and bring the total to six.
  spinFor(std::chrono::milliseconds(static_cast<int>(5 * kMinute * 1000 * 2.5)));
  // One loop: passes at 0, 100, 200 ms after the restart (plus the first); two loops would double them.
  EXPECT_LE(starts.size(), 5u);
  EXPECT_GE(starts.size(), 3u);
}

TEST_F(TimerTest, StoppingTheLoopLetsARunningPassFinish) {
  Search s;
  s.origin = "OSL";
  s.destination = "ARN";
  s.dateFrom = day(1);
  s.includePartners = true;
  addWatcher(s);
  // The delay keeps the pass in flight, so stopTimer is called while the worker is still running.
  engine.captureDelay = 100ms;
  worker.startTimer(10);
  ASSERT_TRUE(worker.isRunning());
  worker.stopTimer();
  ASSERT_TRUE(spinUntil([&] { return !worker.isRunning(); }, 3s)) << "the pass ran to its end";
  EXPECT_TRUE(Worker::loadSummary()) << "and stored its summary";
  spinFor(100ms);
  EXPECT_EQ(starts.size(), 1u) << "a cancelled loop starts no further pass";
}
