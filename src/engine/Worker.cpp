// The worker object: its published fields, the timer loop, the stored summary and the login follow-up.
#include "engine/Worker.hpp"

#include "engine/PollInterval.hpp"
#include "platform/Spawn.hpp"
#include "platform/Sleep.hpp"
#include "store/Database.hpp"
#include "store/Settings.hpp"

namespace tv {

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
    // The pass runs as a task of its own: cancelling the loop must never cut a pass in half (its
    // running flag would stay set). The loop only waits for it to end.
    auto pass = spawnThenSignal("poll pass", self->pollOnce());
    co_await *pass.end;
    if (alive.expired()) co_return;
    double minutes = interval::minutesBetweenPasses(settings::storedPollIntervalMin(), fallbackMinutes);
    co_await tv::sleepSeconds(interval::sleepSeconds(minutes, self->minuteSeconds_));
  }
}

namespace {

// The last summary the store could not keep (a full disk, a read-only file): the views still show
// its error lines, which say why, until a later summary is stored.
std::optional<PollSummary>& unstoredSummary() {
  static std::optional<PollSummary> summary;
  return summary;
}

}  // namespace

void Worker::saveSummary(const PollSummary& summary) {
  auto text = summary.toJson();
  if (!text) return;
  if (settings::setLastPoll(*text)) {
    unstoredSummary().reset();
  } else {
    unstoredSummary() = summary;
  }
}

std::optional<PollSummary> Worker::loadSummary() {
  if (unstoredSummary()) return unstoredSummary();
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
