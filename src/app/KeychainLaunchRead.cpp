// One read for everybody: waiters park on one-shots that the read's end resolves.
#include "app/KeychainLaunchRead.hpp"

namespace tv::app {

KeychainLaunchRead::~KeychainLaunchRead() {
  alive_.reset();
  task_.cancel();
}

void KeychainLaunchRead::start() {
  if (started_) return;
  started_ = true;
  task_ = spawn("keychain-launch-read", run(alive_, this));
}

Task<void> KeychainLaunchRead::run(std::weak_ptr<bool> alive, KeychainLaunchRead* self) {
  auto read = Keychain::refresh();
  try {
    co_await std::move(read);
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    // A failed read still ends the wait: the page then shows what the copy holds.
    if (!alive.expired()) self->finish();
    throw;
  }
  if (alive.expired()) co_return;
  self->finish();
}

void KeychainLaunchRead::finish() {
  done_ = true;
  auto waiters = std::move(waiters_);
  waiters_.clear();
  for (auto& w : waiters) w->resolve(true);
}

Task<std::optional<Keychain::Account>> KeychainLaunchRead::wait() {
  start();
  if (done_) return waitFor(nullptr);
  auto shot = OneShot<bool>::make();
  waiters_.push_back(shot);
  return waitFor(std::move(shot));
}

Task<std::optional<Keychain::Account>> KeychainLaunchRead::waitFor(std::shared_ptr<OneShot<bool>> shot) {
  if (shot) co_await *shot;
  co_return Keychain::load();
}

Task<void> KeychainLaunchRead::finished() { return waitDone(this); }

Task<void> KeychainLaunchRead::waitDone(KeychainLaunchRead* self) {
  auto w = self->wait();
  co_await std::move(w);
}

}  // namespace tv::app
