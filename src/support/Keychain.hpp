// Keychain: the airline account and the saved website cookies, each one item of the desktop keyring.
// Reading the keyring may wait for the user to unlock it, so every keyring call is awaitable and
// `load()` answers at once from the in-memory copy of the account.
#pragma once

#include <optional>
#include <string>

#include "platform/Task.hpp"

namespace tv {

struct Keychain {
  struct Account {
    std::string user;
    std::string password;
    bool operator==(const Account&) const = default;
  };

  static constexpr const char* accountService = "app.quorvane.tarvolind.eurobonus";
  static constexpr const char* cookieService = "app.quorvane.tarvolind.sascookies";
  static constexpr const char* cookieAccount = "cookies";

  // The in-memory copy of the account: what was last read or saved in this run, none before.
  // The first call starts a keyring read when none has run yet, so the copy fills soon after.
  static std::optional<Account> load();

  // Reads the account item into the copy (the application starts this at launch). An item with
  // no account attribute or a password that is not UTF-8 counts as none; none, or a keyring that
  // cannot be read, leaves the copy as it was. Yields the copy afterwards.
  static Task<std::optional<Account>> refresh();

  // Stores the account under `user` first, unlocking a locked keyring (the desktop asks the user);
  // only once that worked are the items of other user names removed and the copy replaced. A
  // failed store (a refused prompt included) changes neither and gives false. True once the new
  // item is stored; an older item that cannot be removed is only logged.
  static Task<bool> save(std::string user, std::string password);

  // Removes every account item and then the copy. Whether the keyring has none left.
  static Task<bool> clear();

  // The saved cookie blob (the first item of the cookie service, whatever its account).
  static Task<std::optional<std::string>> loadCookieData();
  // Stores the blob under "cookies", then removes the service's other items. Whether it is stored.
  static Task<bool> saveCookieData(std::string blob);

  // Test hook: forgets the copy, as a new process would start.
  static void forgetCopyForTesting();
};

}  // namespace tv
