// The keyring's generic-password items, keyed by the attributes "service" and "account", read and
// written asynchronously through libsecret in one collection.
#include "support/SecretItems.hpp"

#include <utility>

// The by-path collection lookup (for tests' own collections) is declared among libsecret's
// "subject to change" calls, though it has stayed the same for many releases.
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>

#include "models/TLLog.hpp"
#include "platform/GObjectPtr.hpp"
#include "platform/GioAwait.hpp"

namespace tv::secrets {
namespace {

// Items are matched by their attributes alone, whoever stored them.
const SecretSchema kSchema = {"app.quorvane.tarvolind.Item",
                              SECRET_SCHEMA_DONT_MATCH_NAME,
                              {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                               {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                              0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Frees the error, with one log line of libsecret's cause when there is one; whether there was.
// Its messages name items by path, never an account or a secret.
bool noteError(const char* what, GError*& err) {
  if (!err) return false;
  TLLog::note(std::string("noekkelring: ") + what + " feilet — " + takeError(err));
  return true;
}

std::string& collectionPath() {
  static std::string path;
  return path;
}

// Owns a GHashTable of attributes.
struct Attributes {
  GHashTable* table;
  explicit Attributes(const std::string& service)
      : table(secret_attributes_build(&kSchema, "service", service.c_str(), nullptr)) {}
  Attributes(const std::string& service, const std::string& account)
      : table(secret_attributes_build(&kSchema, "service", service.c_str(), "account", account.c_str(), nullptr)) {}
  Attributes(const Attributes&) = delete;
  ~Attributes() { g_hash_table_unref(table); }
};

// Owns a GList of SecretItem references.
struct ItemList {
  GList* list = nullptr;
  ItemList() = default;
  explicit ItemList(GList* l) : list(l) {}
  ItemList(ItemList&& o) noexcept : list(std::exchange(o.list, nullptr)) {}
  ItemList& operator=(ItemList&&) = delete;
  ~ItemList() { g_list_free_full(list, g_object_unref); }
};

Task<GRef<SecretService>> service(SecretServiceFlags flags) {
  auto res = co_await gioAsync([=](GCancellable* c, GAsyncReadyCallback cb, gpointer ud) {
    secret_service_get(flags, c, cb, ud);
  });
  GError* err = nullptr;
  auto svc = GRef<SecretService>::adopt(secret_service_get_finish(res.get(), &err));
  noteError("tilkobling", err);
  co_return svc;
}

// A collection together with its service. libsecret's collections and items point to their service
// only weakly, and a service is not always kept by libsecret either: of two first connections made
// side by side (the account's read and the cookie vault's at start-up), it keeps only the one that
// came back first. A collection whose service has gone cannot build the items a search finds, and
// that search never ends. So every use holds the service for as long as it holds the collection.
struct Collection {
  GRef<SecretService> service;
  GRef<SecretCollection> collection;
  explicit operator bool() const { return static_cast<bool>(collection); }
};

// The default collection, or the test's own one. None when the keyring has no such collection.
// A test's collection is opened by its path, not found in the service's list of collections:
// loading that list fails while other programs remove theirs.
Task<Collection> openCollection() {
  std::string path = collectionPath();
  Collection out;
  out.service = co_await service(SECRET_SERVICE_OPEN_SESSION);
  if (!out.service) co_return out;
  SecretService* s = out.service.get();
  // Start functions capture plain pointers only: GCC 12 destroys a lambda temporary with an owning
  // capture twice inside a co_await expression.
  const char* p = path.empty() ? nullptr : path.c_str();
  auto res = co_await gioAsync([=](GCancellable* c, GAsyncReadyCallback cb, gpointer ud) {
    if (!p) {
      secret_collection_for_alias(s, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, c, cb, ud);
    } else {
      secret_collection_new_for_dbus_path(s, p, SECRET_COLLECTION_NONE, c, cb, ud);
    }
  });
  GError* err = nullptr;
  SecretCollection* coll = path.empty() ? secret_collection_for_alias_finish(res.get(), &err)
                                        : secret_collection_new_for_dbus_path_finish(res.get(), &err);
  noteError("aapning av samlingen", err);
  out.collection = GRef<SecretCollection>::adopt(coll);
  co_return out;
}

// The items of `service`; none when the search failed.
Task<std::optional<ItemList>> search(Collection coll, std::string service, SecretSearchFlags flags) {
  Attributes attrs(service);
  SecretCollection* c = coll.collection.get();
  GHashTable* table = attrs.table;
  auto res = co_await gioAsync([=](GCancellable* can, GAsyncReadyCallback cb, gpointer ud) {
    secret_collection_search(c, &kSchema, table, flags, can, cb, ud);
  });
  GError* err = nullptr;
  ItemList found(secret_collection_search_finish(c, res.get(), &err));
  if (noteError("soek", err)) co_return std::nullopt;
  co_return std::optional<ItemList>(std::move(found));
}

// Unlocks a locked collection; the keyring asks the user (its prompt). Whether it is unlocked now:
// a dismissed prompt leaves it locked.
Task<bool> unlocked(Collection coll) {
  SecretCollection* c = coll.collection.get();
  if (!secret_collection_get_locked(c)) co_return true;
  SecretService* svc = coll.service.get();
  GList* objects = g_list_append(nullptr, c);
  GRef<GAsyncResult> res;
  try {
    res = co_await gioAsync([=](GCancellable* can, GAsyncReadyCallback cb, gpointer ud) {
      secret_service_unlock(svc, objects, can, cb, ud);
    });
  } catch (...) {
    g_list_free(objects);
    throw;
  }
  g_list_free(objects);
  GError* err = nullptr;
  secret_service_unlock_finish(svc, res.get(), nullptr, &err);
  noteError("opplaasing", err);
  co_return !secret_collection_get_locked(c);
}

Task<bool> removeItem(GRef<SecretItem> item) {
  SecretItem* it = item.get();
  auto res = co_await gioAsync([=](GCancellable* c, GAsyncReadyCallback cb, gpointer ud) {
    secret_item_delete(it, c, cb, ud);
  });
  GError* err = nullptr;
  bool ok = secret_item_delete_finish(it, res.get(), &err);
  noteError("fjerning", err);
  co_return ok;
}

std::optional<std::string> accountOf(SecretItem* item) {
  GHashTable* attrs = secret_item_get_attributes(item);
  if (!attrs) return std::nullopt;
  std::optional<std::string> account;
  if (auto* a = static_cast<const char*>(g_hash_table_lookup(attrs, "account"))) account = a;
  g_hash_table_unref(attrs);
  return account;
}

std::string objectPath(SecretItem* item) {
  const char* path = g_dbus_proxy_get_object_path(G_DBUS_PROXY(item));
  return path ? path : "";
}

}  // namespace

void setCollectionPathForTesting(std::string path) { collectionPath() = std::move(path); }

Task<std::optional<StoredItem>> findFirst(std::string service) {
  auto coll = co_await openCollection();
  if (!coll) co_return std::nullopt;
  auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
  auto items = co_await search(coll, service, flags);
  if (!items || !items->list) co_return std::nullopt;
  auto* item = static_cast<SecretItem*>(items->list->data);
  SecretValue* value = secret_item_get_secret(item);
  if (!value) co_return std::nullopt;
  gsize len = 0;
  const gchar* bytes = secret_value_get(value, &len);
  StoredItem found{accountOf(item), std::string(bytes ? bytes : "", bytes ? len : 0)};
  secret_value_unref(value);
  co_return found;
}

Task<std::optional<std::string>> store(std::string service, std::string account, std::string secret,
                                       std::string contentType) {
  auto coll = co_await openCollection();
  if (!coll) co_return std::nullopt;
  // A keyring that is merely locked (the first start after an automatic desktop login) is opened
  // first, as reading does; a refused prompt fails the store.
  if (!co_await unlocked(coll)) co_return std::nullopt;
  Attributes attrs(service, account);
  SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()), contentType.c_str());
  SecretCollection* c = coll.collection.get();
  GHashTable* table = attrs.table;
  const char* label = service.c_str();
  GRef<GAsyncResult> res;
  try {
    res = co_await gioAsync([=](GCancellable* can, GAsyncReadyCallback cb, gpointer ud) {
      secret_item_create(c, &kSchema, table, label, value, SECRET_ITEM_CREATE_REPLACE, can, cb, ud);
    });
  } catch (...) {
    secret_value_unref(value);
    throw;
  }
  secret_value_unref(value);
  GError* err = nullptr;
  auto item = GRef<SecretItem>::adopt(secret_item_create_finish(res.get(), &err));
  noteError("lagring", err);
  if (!item) co_return std::nullopt;
  co_return std::optional<std::string>(objectPath(item.get()));
}

Task<bool> removeOthers(std::string service, std::optional<std::string> keep) {
  auto coll = co_await openCollection();
  if (!coll) co_return false;
  auto items = co_await search(coll, service, SECRET_SEARCH_ALL);
  if (!items) co_return false;
  bool allGone = true;
  for (GList* l = items->list; l; l = l->next) {
    auto* item = static_cast<SecretItem*>(l->data);
    if (keep && objectPath(item) == *keep) continue;
    if (!co_await removeItem(GRef<SecretItem>::share(item))) allGone = false;
  }
  co_return allGone;
}

}  // namespace tv::secrets
