// Keychain: the airline account and the saved website cookies, each one item of the desktop keyring.
#include "support/Keychain.hpp"

#include "models/TLLog.hpp"
#include "platform/Spawn.hpp"
#include "platform/Utf8.hpp"
#include "support/SecretItems.hpp"
#include "support/SerialTurn.hpp"

namespace tv {
namespace {

struct AccountState {
  std::optional<Keychain::Account> copy;
  bool readStarted = false;
};

AccountState& state() {
  static AccountState s;
  return s;
}

// One operation at a time per item: two saves that overlapped could each remove the other's item.
SerialTurn& accountTurn() {
  static SerialTurn t;
  return t;
}

SerialTurn& cookieTurn() {
  static SerialTurn t;
  return t;
}

Task<void> firstRead() { co_await Keychain::refresh(); }

}  // namespace

std::optional<Keychain::Account> Keychain::load() {
  if (!state().readStarted) spawn("keychain", firstRead());
  return state().copy;
}

Task<std::optional<Keychain::Account>> Keychain::refresh() {
  state().readStarted = true;
  auto held = co_await accountTurn().acquire();
  auto item = co_await secrets::findFirst(accountService);
  if (item && item->account && utf8::isValid(item->secret)) {
    state().copy = Account{*item->account, item->secret};
  }
  co_return state().copy;
}

Task<bool> Keychain::save(std::string user, std::string password) {
  state().readStarted = true;  // an older read finishing after this save must not undo it
  auto held = co_await accountTurn().acquire();
  auto stored = co_await secrets::store(accountService, user, password, "text/plain");
  if (!stored) co_return false;
  state().copy = Account{user, password};
  // The new account is stored: an older item whose removal was refused is worth a line, not a
  // failed save.
  if (!co_await secrets::removeOthers(accountService, *stored))
    TLLog::note("noekkelring: kontoen er lagret, men en eldre konto kunne ikke fjernes");
  co_return true;
}

Task<bool> Keychain::clear() {
  state().readStarted = true;
  auto held = co_await accountTurn().acquire();
  bool gone = co_await secrets::removeOthers(accountService, std::nullopt);
  state().copy.reset();
  co_return gone;
}

Task<std::optional<std::string>> Keychain::loadCookieData() {
  auto held = co_await cookieTurn().acquire();
  auto item = co_await secrets::findFirst(cookieService);
  if (!item) co_return std::nullopt;
  co_return std::optional<std::string>(std::move(item->secret));
}

Task<bool> Keychain::saveCookieData(std::string blob) {
  auto held = co_await cookieTurn().acquire();
  auto stored = co_await secrets::store(cookieService, cookieAccount, blob, "application/json");
  if (!stored) co_return false;
  // The new blob is stored; a stale item left beside it could be found first.
  co_return co_await secrets::removeOthers(cookieService, *stored);
}

void Keychain::forgetCopyForTesting() {
  state().copy.reset();
  state().readStarted = false;
}

}  // namespace tv
