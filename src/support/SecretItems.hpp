// The keyring's generic-password items, keyed by the attributes "service" and "account", read and
// written asynchronously through libsecret in one collection.
#pragma once

#include <optional>
#include <string>

#include "platform/Task.hpp"

namespace tv::secrets {

struct StoredItem {
  std::optional<std::string> account;  // none when the item carries no account attribute
  std::string secret;                  // the stored bytes as they are
};

// The items live in the default collection. Tests point this at a private collection by its D-Bus
// object path (empty: the default again), so parallel test programs never share or lock one.
void setCollectionPathForTesting(std::string path);

// The first item of `service`, whatever its account, with its secret; unlocks the collection when
// needed (the keyring may ask the user). None when there is none or it cannot be read.
Task<std::optional<StoredItem>> findFirst(std::string service);

// Creates the item (service, account), replacing one of ours with the same attributes. A locked
// collection is unlocked first (the keyring may ask the user); a refused prompt fails the store.
// The stored item's D-Bus object path, none on failure.
Task<std::optional<std::string>> store(std::string service, std::string account, std::string secret,
                                       std::string contentType);

// Removes every item of `service` but the one at object path `keep` (with no `keep`: every item).
// By path, not by account: an item another program stored under the same account lacks our schema
// attribute, so storing does not replace it. Whether all of them are gone.
Task<bool> removeOthers(std::string service, std::optional<std::string> keep);

}  // namespace tv::secrets
