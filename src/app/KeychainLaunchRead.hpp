// The launch read of the keychain: the application starts it once at start-up, and any number of
// tasks (the settings page filling its account fields) may wait for it to end.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/OneShot.hpp"
#include "platform/Spawn.hpp"
#include "platform/Task.hpp"
#include "support/Keychain.hpp"

namespace tv::app {

class KeychainLaunchRead {
public:
  KeychainLaunchRead() = default;
  ~KeychainLaunchRead();
  KeychainLaunchRead(const KeychainLaunchRead&) = delete;
  KeychainLaunchRead& operator=(const KeychainLaunchRead&) = delete;

  // Starts the read; a second call does nothing.
  void start();
  bool started() const { return started_; }
  bool done() const { return done_; }

  // Ends once the read has (at once when it already has; a read not started yet is started). Yields
  // the account's in-memory copy then, as Keychain::load() would.
  Task<std::optional<Keychain::Account>> wait();
  // The same wait without the account, for who reads the copy afterwards.
  Task<void> finished();

private:
  static Task<void> run(std::weak_ptr<bool> alive, KeychainLaunchRead* self);
  static Task<std::optional<Keychain::Account>> waitFor(std::shared_ptr<OneShot<bool>> shot);
  static Task<void> waitDone(KeychainLaunchRead* self);
  void finish();

  bool started_ = false;
  bool done_ = false;
  std::vector<std::shared_ptr<OneShot<bool>>> waiters_;
  TaskHandle task_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tv::app
