// The worker object: its published fields, the timer loop, the stored summary and the login follow-up.
#include "engine/Worker.hpp"

#include "engine/PollInterval.hpp"
#include "platform/OneShot.hpp"
#include "platform/Sleep.hpp"
#include "store/Database.hpp"
#include "store/Settings.hpp"

namespace tv {

namespace {

// The loop's pass runs as a task of its own: cancelling the loop must never cut a pass in half
// (its running flag would stay set). The loop only waits for it to end.
Task<void> passThenSignal(Worker* w, std::weak_ptr<bool> alive, std::shared_ptr<OneShot<bool>> done) {
  try {
    if (!alive.expired()) co_await w->pollOnce();
  } catch (...) {
    done->resolve(false);
    throw;
  }
  done->resolve(true);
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

void Worker::startTimer(double intervalMinutes) {
  timerTask_.cancel();
  timerTask_ = spawn("worker timer", timerLoop(alive_, this, intervalMinutes));
}

void Worker::stopTimer() { timerTask_.cancel(); }

Task<void> Worker::timerLoop(std::weak_ptr<bool> alive, Worker* self, double fallbackMinutes) {
  while (!alive.expired()) {
    auto done = OneShot<bool>::make();
    spawn("poll pass", passThenSignal(self, alive, done));
    co_await *done;
    if (alive.expired()) co_return;
    double minutes = interval::minutesBetweenPasses(settings::storedPollIntervalMin(), fallbackMinutes);
    co_await tv::sleepSeconds(interval::sleepSeconds(minutes, self->minuteSeconds_));
  }
}

void Worker::saveSummary(const PollSummary& summary) {
  if (auto text = summary.toJson()) settings::setLastPoll(*text);
}

std::optional<PollSummary> Worker::loadSummary() {
  auto text = settings::lastPoll();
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
