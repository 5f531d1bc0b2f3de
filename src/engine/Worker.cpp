// The worker object: its published fields, the timer loop, the stored summary and the login follow-up.
#include "engine/Worker.hpp"

#include "engine/PollInterval.hpp"
#include "platform/Spawn.hpp"
#include "platform/Sleep.hpp"
#include "store/Database.hpp"

namespace tv {

namespace {

// sleepSeconds() of the platform stops at 30 days; longer sleeps are made of such steps.
constexpr double kSleepStepSeconds = 30.0 * 24 * 3600;

Task<void> sleepLong(double seconds) {
  while (seconds > 0) {
    double step = seconds < kSleepStepSeconds ? seconds : kSleepStepSeconds;
    co_await tv::sleepSeconds(step);
    seconds -= step;
  }
}

}  // namespace

Worker& Worker::shared() {
  static Worker* worker = [] {
    auto* w = new Worker();  // lives until the process ends
    setPollingSide(w);
    return w;
  }();
  return *worker;
}

Worker::Worker() = default;

Worker::~Worker() {
  *alive_ = false;
  alive_.reset();
  timerTask_.cancel();
  if (&pollingSide() == this) setPollingSide(nullptr);
}

void Worker::setRunning(bool v) {
  isRunning_ = v;
  isRunningChanged_.emit(v);
}
void Worker::setStatusText(std::string v) {
  statusText_ = std::move(v);
  statusTextChanged_.emit(statusText_);
}
void Worker::setProgress(PassProgress v) {
  progress_ = v;
  progressChanged_.emit(v);
}
void Worker::setLookupDone(std::int64_t v) {
  lookupDone_ = v;
  lookupDoneChanged_.emit(v);
}
void Worker::setLookupTotal(std::int64_t v) {
  lookupTotal_ = v;
  lookupTotalChanged_.emit(v);
}
void Worker::setRotationTotal(std::int64_t v) {
  rotationTotal_ = v;
  rotationTotalChanged_.emit(v);
}

void Worker::startTimer(double intervalMinutes) {
  timerTask_.cancel();
  timerTask_ = spawn("worker timer", timerLoop(alive_, this, intervalMinutes));
}

void Worker::stopTimer() { timerTask_.cancel(); }

Task<void> Worker::timerLoop(std::weak_ptr<bool> alive, Worker* self, double fallbackMinutes) {
  while (!alive.expired()) {
    // The pass runs as a task of its own: cancelling the loop must never cut a pass in half (its
    // running flag would stay set). The loop only waits for it to end.
    auto pass = spawnThenSignal("poll pass", self->pollOnce());
    co_await *pass.end;
    if (alive.expired()) co_return;
    auto stored = Database::shared().get("poll_interval_min");
    double minutes = interval::minutesBetweenPasses(stored ? std::optional<std::string_view>(*stored) : std::nullopt,
                                                    fallbackMinutes);
    auto pause = sleepLong(interval::sleepSeconds(minutes, self->minuteSeconds_));
    co_await std::move(pause);
  }
}

void Worker::saveSummary(const PollSummary& summary) {
  if (auto text = summary.toJson()) Database::shared().set("last_poll", *text);
}

std::optional<PollSummary> Worker::loadSummary() {
  auto text = Database::shared().get("last_poll");
  if (!text) return std::nullopt;
  return PollSummary::fromJson(*text);
}

Task<void> Worker::loginFollowUp() {
  bool anyEnabled = false;
  for (const auto& s : Database::shared().listSearches()) anyEnabled = anyEnabled || s.enabled;
  if (anyEnabled) {
    co_await pollOnce();
  } else if (LegEngine* engine = legEngine()) {
    co_await engine->verifyLogin();
  }
}

}  // namespace tv
