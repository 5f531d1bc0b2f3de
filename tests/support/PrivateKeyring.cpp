// A keyring collection of one test's own, made and removed through the keyring daemon's D-Bus
// interface, so parallel test programs never share or lock one another's items.
#include "PrivateKeyring.hpp"

#include <memory>

#include <gio/gio.h>
#include <unistd.h>

#include "RunTask.hpp"
#include "platform/GObjectPtr.hpp"
#include "platform/GioAwait.hpp"
#include "platform/NumText.hpp"
#include "support/SecretItems.hpp"

namespace tv::test {
namespace {

// The constructor opens a Secret Service session, creates a collection with a known password and
// redirects the secrets code to it; the destructor undoes the redirection and deletes the
// collection. Requests go through call(), which runs the secretCall() coroutine to its end, so the
// public methods look synchronous. They share session_, which accompanies the secrets sent and
// read, and path_, which stays empty if setup fails. A failed call is printed and gives an empty
// Reply rather than failing the test, so tests should check ready() first.
constexpr const char* kPassword = "private-test-keyring";

using Reply = std::shared_ptr<GVariant>;

// The session bus, kept for the whole process: the keyring's sessions die with their connection.
Task<GDBusConnection*> bus() {
  // A failed attempt leaves this null, so the next call tries to connect again.
  static GDBusConnection* conn = nullptr;
  if (!conn) {
    auto res = co_await gioAsync([](GCancellable* c, GAsyncReadyCallback cb, gpointer ud) {
      g_bus_get(G_BUS_TYPE_SESSION, c, cb, ud);
    });
    conn = g_bus_get_finish(res.get(), nullptr);
  }
  co_return conn;
}

// One call to the Secret Service; the reply, or none when it failed.
Task<Reply> secretCall(std::string path, std::string iface, std::string method, GVariant* args) {
  // The strings are parameters by value, so they live in the coroutine's frame and stay valid
  // while it is suspended.
  GDBusConnection* conn = co_await bus();
  if (!conn) co_return Reply();
  auto res = co_await gioAsync([&](GCancellable* c, GAsyncReadyCallback cb, gpointer ud) {
    g_dbus_connection_call(conn, "org.freedesktop.secrets", path.c_str(), iface.c_str(), method.c_str(), args,
                           nullptr, G_DBUS_CALL_FLAGS_NONE, 10000, c, cb, ud);
  });
  GError* err = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(conn, res.get(), &err);
  std::string msg = takeError(err);
  if (!msg.empty()) g_printerr("keyring call %s failed: %s\n", method.c_str(), msg.c_str());
  // The shared pointer takes over the reference from the finish call and drops it with the last
  // copy. Strings fetched with `&` formats point into the reply and last no longer than it.
  co_return reply ? Reply(reply, g_variant_unref) : Reply();
}

Reply call(const std::string& path, const std::string& iface, const std::string& method,
                    GVariant* args = nullptr) {
  return runTask(secretCall(path, iface, method, args));
}

// The length is passed explicitly, so a zero byte inside a secret does not cut it short.
GVariant* bytes(const std::string& s) {
  return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, s.data(), s.size(), 1);
}

// The Secret Service's secret structure: session path, algorithm parameters, value, content type.
// The session was opened as "plain", so the value goes over the bus unencrypted and needs no
// parameters.
GVariant* plainSecret(const std::string& session, const std::string& value) {
  return g_variant_new("(o@ay@ays)", session.c_str(), bytes(""), bytes(value), "text/plain");
}

}  // namespace

const char* PrivateKeyring::password() { return kPassword; }

// Either early return leaves path_ empty, so ready() is false and the secrets code is not
// redirected.
PrivateKeyring::PrivateKeyring() {
  auto opened = call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "OpenSession",
                     g_variant_new("(sv)", "plain", g_variant_new_string("")));
  if (!opened) return;
  GVariant* output = nullptr;
  const char* session = nullptr;
  // `session` is borrowed from the reply and copied into session_; `output` is a reference of our
  // own and has to be released.
  g_variant_get(opened.get(), "(v&o)", &output, &session);
  session_ = session;
  g_variant_unref(output);

  GVariantBuilder props;
  g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
  // A fresh name each time: a path used before may still be known to libsecret's proxies.
  static std::int64_t count = 0;
  // The process id keeps parallel programs apart and the counter the tests within one: process
  // 4321 makes tvtest-4321-1, then tvtest-4321-2.
  std::string label = "tvtest-" + num::toText(static_cast<std::int64_t>(getpid())) + "-" + num::toText(++count);
  g_variant_builder_add(&props, "{sv}", "org.freedesktop.Secret.Collection.Label", g_variant_new_string(label.c_str()));
  // This daemon interface takes the password within the call, so a test does not have to answer a
  // prompt.
  auto made = call("/org/freedesktop/secrets", "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface",
                   "CreateWithMasterPassword",
                   g_variant_new("(@a{sv}@(oayays))", g_variant_builder_end(&props), plainSecret(session_, kPassword)));
  if (!made) return;
  const char* path = nullptr;
  g_variant_get(made.get(), "(&o)", &path);
  path_ = path;
  secrets::setCollectionPathForTesting(path_);
}

// The redirection ends first, even when setup failed. A test may have left the collection locked,
// hence the unlock before Delete.
PrivateKeyring::~PrivateKeyring() {
  secrets::setCollectionPathForTesting("");
  if (path_.empty()) return;
  unlock();
  call(path_, "org.freedesktop.Secret.Collection", "Delete");
}

// The service takes a list of objects to lock; this one names just our collection, so other
// collections stay as they are.
void PrivateKeyring::lock() {
  const char* paths[] = {path_.c_str()};
  call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "Lock",
       g_variant_new("(@ao)", g_variant_new_objv(paths, 1)));
}

// Works without a prompt because the collection's password is sent along, in the session opened by
// the constructor.
void PrivateKeyring::unlock() {
  call("/org/freedesktop/secrets", "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface",
       "UnlockWithMasterPassword", g_variant_new("(o@(oayays))", path_.c_str(), plainSecret(session_, kPassword)));
}

// Takes one call for the list and two per item, so three items cost seven round trips. An item
// whose attributes or secret cannot be read is still returned, with that field empty.
std::vector<PrivateKeyring::Item> PrivateKeyring::items() {
  std::vector<Item> out;
  auto listed = call(path_, "org.freedesktop.DBus.Properties", "Get",
                     g_variant_new("(ss)", "org.freedesktop.Secret.Collection", "Items"));
  if (!listed) return out;
  GVariant* boxed = nullptr;
  g_variant_get(listed.get(), "(v)", &boxed);
  GVariantIter it;
  g_variant_iter_init(&it, boxed);
  const char* itemPath = nullptr;
  // The item paths are borrowed from `boxed`, which is therefore released only after the loop.
  while (g_variant_iter_next(&it, "&o", &itemPath)) {
    Item item{itemPath, {}, {}};
    auto attrs = call(itemPath, "org.freedesktop.DBus.Properties", "Get",
                      g_variant_new("(ss)", "org.freedesktop.Secret.Item", "Attributes"));
    if (attrs) {
      GVariant* dict = nullptr;
      g_variant_get(attrs.get(), "(v)", &dict);
      GVariantIter ai;
      g_variant_iter_init(&ai, dict);
      const char *k = nullptr, *v = nullptr;
      while (g_variant_iter_next(&ai, "{&s&s}", &k, &v)) item.attributes[k] = v;
      g_variant_unref(dict);
    }
    auto secret = call(itemPath, "org.freedesktop.Secret.Item", "GetSecret", g_variant_new("(o)", session_.c_str()));
    if (secret) {
      GVariant* value = nullptr;
      // The outer parentheses are the reply's tuple, the inner ones the secret structure; the
      // nulls skip its session, parameters and content type.
      g_variant_get(secret.get(), "((o@ay@ays))", nullptr, nullptr, &value, nullptr);
      gsize n = 0;
      const char* data = static_cast<const char*>(g_variant_get_fixed_array(value, &n, 1));
      item.secret.assign(data, n);
      g_variant_unref(value);
    }
    out.push_back(std::move(item));
  }
  g_variant_unref(boxed);
  return out;
}

// Reads the whole collection afresh on each call. Items without the attribute are passed over, and
// the count() check keeps at() from throwing on them.
std::vector<PrivateKeyring::Item> PrivateKeyring::itemsOf(const std::string& service) {
  std::vector<Item> out;
  for (auto& i : items()) {
    if (i.attributes.count("service") && i.attributes.at("service") == service) out.push_back(i);
  }
  return out;
}

// The final FALSE asks the service not to replace an item with equal attributes, so adding the
// same one twice leaves two.
void PrivateKeyring::addItem(const std::map<std::string, std::string>& attributes, const std::string& secret) {
  GVariantBuilder attrs;
  g_variant_builder_init(&attrs, G_VARIANT_TYPE("a{ss}"));
  for (const auto& [k, v] : attributes) g_variant_builder_add(&attrs, "{ss}", k.c_str(), v.c_str());
  GVariantBuilder props;
  g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&props, "{sv}", "org.freedesktop.Secret.Item.Label", g_variant_new_string("other program"));
  // Ending `attrs` here turns it into the value nested in `props`, so attributes have to be added
  // before this line.
  g_variant_builder_add(&props, "{sv}", "org.freedesktop.Secret.Item.Attributes", g_variant_builder_end(&attrs));
  call(path_, "org.freedesktop.Secret.Collection", "CreateItem",
       g_variant_new("(@a{sv}@(oayays)b)", g_variant_builder_end(&props), plainSecret(session_, secret), FALSE));
}

// Goes by the path alone; lists fetched earlier are copies and still hold the item.
void PrivateKeyring::removeItem(const Item& item) { call(item.path, "org.freedesktop.Secret.Item", "Delete"); }

}  // namespace tv::test
