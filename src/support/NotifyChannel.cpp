// The path of a notification to the desktop: a GIO notification through the application, its body
// escaped when the server that will show it reads markup.
#include "support/NotifyChannel.hpp"

#include <deque>
#include <memory>
#include <utility>

#include <gio/gio.h>

#include "models/TLLog.hpp"
#include "platform/GObjectPtr.hpp"
#include "platform/GioAwait.hpp"
#include "platform/Spawn.hpp"
#include "platform/Utf8.hpp"

namespace tv::notifychannel {
namespace {

// How the body must be written for the server that will show it.
enum class BodyForm { unknown, plain, escaped };

struct Channel {
  GApplication* app = nullptr;
  BodyForm form = BodyForm::unknown;
  bool probing = false;
  unsigned generation = 0;  // bumped whenever what was learnt about the server may be stale
  std::deque<std::pair<std::string, std::string>> waiting;
  GRef<GDBusConnection> watched;  // the connection the owner-change subscriptions live on
  guint subscriptions[2] = {0, 0};
};

Channel& channel() {
  static Channel c;
  return c;
}

GApplication* currentApp() {
  auto& c = channel();
  return c.app ? c.app : g_application_get_default();
}

bool canSendThrough(GApplication* app) {
  return app && g_application_get_is_registered(app) && !g_application_get_is_remote(app);
}

// GIO talks to the notification portal inside a sandbox; the portal takes plain text.
bool inSandbox() {
  if (g_file_test("/.flatpak-info", G_FILE_TEST_EXISTS)) return true;
  if (g_getenv("SNAP")) return true;
  const char* portal = g_getenv("GTK_USE_PORTAL");
  return portal && g_str_equal(portal, "1");
}

void forget() {
  auto& c = channel();
  c.form = BodyForm::unknown;
  ++c.generation;
}

void ownerChanged(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*, gpointer) {
  forget();
}

void unwatch() {
  auto& c = channel();
  for (auto& id : c.subscriptions) {
    if (id && c.watched) g_dbus_connection_signal_unsubscribe(c.watched.get(), id);
    id = 0;
  }
  c.watched = {};
}

// A new owner of either notification name may read the body differently: learn again then.
void watch(GDBusConnection* conn) {
  auto& c = channel();
  if (c.watched.get() == conn) return;
  unwatch();
  c.watched = GRef<GDBusConnection>::share(conn);
  const char* names[2] = {"org.gtk.Notifications", "org.freedesktop.Notifications"};
  for (int i = 0; i < 2; ++i) {
    c.subscriptions[i] = g_dbus_connection_signal_subscribe(
        conn, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged", "/org/freedesktop/DBus",
        names[i], G_DBUS_SIGNAL_FLAGS_NONE, ownerChanged, nullptr, nullptr);
  }
}

// A D-Bus reply; GVariant is no GObject, so it has an owner of its own.
using Reply = std::shared_ptr<GVariant>;

// One D-Bus method call; the reply, or none on any error.
Task<Reply> call(GRef<GDBusConnection> conn, const char* dest, const char* path, const char* iface,
                          const char* method, GVariant* args, const GVariantType* replyType) {
  GDBusConnection* c = conn.get();
  auto res = co_await gioAsync([=](GCancellable* can, GAsyncReadyCallback cb, gpointer ud) {
    g_dbus_connection_call(c, dest, path, iface, method, args, replyType, G_DBUS_CALL_FLAGS_NONE, 5000, can,
                           cb, ud);
  });
  GError* err = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(c, res.get(), &err);
  if (err) TLLog::note(std::string("varsler: ") + method + " feilet — " + takeError(err));
  co_return reply ? Reply(reply, g_variant_unref) : Reply();
}

// GIO prefers org.gtk.Notifications when it has an owner (plain text there); otherwise it speaks the
// freedesktop protocol, whose body is markup when the server says "body-markup". When the server
// cannot be asked, escaping is the safe side: a stray entity is better than foreign markup.
Task<BodyForm> askServer(GRef<GDBusConnection> conn) {
  if (inSandbox()) co_return BodyForm::plain;
  auto owned = co_await call(conn, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                             "NameHasOwner", g_variant_new("(s)", "org.gtk.Notifications"), G_VARIANT_TYPE("(b)"));
  if (owned) {
    gboolean has = FALSE;
    g_variant_get(owned.get(), "(b)", &has);
    if (has) co_return BodyForm::plain;
  }
  auto caps = co_await call(conn, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                            "org.freedesktop.Notifications", "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"));
  if (!caps) co_return BodyForm::escaped;
  GVariantIter* it = nullptr;
  const char* cap = nullptr;
  bool markup = false;
  g_variant_get(caps.get(), "(as)", &it);
  while (g_variant_iter_next(it, "&s", &cap)) {
    if (g_str_equal(cap, "body-markup")) markup = true;
  }
  g_variant_iter_free(it);
  co_return markup ? BodyForm::escaped : BodyForm::plain;
}

void deliver(GApplication* app, const std::string& title, const std::string& body, BodyForm form) {
  if (!canSendThrough(app)) return;
  std::string safeTitle = utf8::makeValid(title);
  std::string safeBody = utf8::makeValid(body);
  auto n = GRef<GNotification>::adopt(g_notification_new(safeTitle.c_str()));
  if (form == BodyForm::escaped) {
    gchar* escaped = g_markup_escape_text(safeBody.c_str(), -1);
    g_notification_set_body(n.get(), escaped);
    g_free(escaped);
  } else {
    g_notification_set_body(n.get(), safeBody.c_str());
  }
  gchar* uuid = g_uuid_string_random();
  gchar* id = g_ascii_strup(uuid, -1);
  g_application_send_notification(app, id, n.get());
  g_free(id);
  g_free(uuid);
}

void flush() {
  auto& c = channel();
  while (!c.waiting.empty()) {
    auto [title, body] = std::move(c.waiting.front());
    c.waiting.pop_front();
    deliver(currentApp(), title, body, c.form);
  }
}

Task<void> learnAndFlush() {
  auto& c = channel();
  while (c.form == BodyForm::unknown) {
    GApplication* app = currentApp();
    GDBusConnection* conn = canSendThrough(app) ? g_application_get_dbus_connection(app) : nullptr;
    if (!conn) {
      // Without a bus GIO cannot deliver either; these are dropped, and the next send asks again.
      c.waiting.clear();
      break;
    }
    watch(conn);
    unsigned asked = c.generation;
    BodyForm form = co_await askServer(GRef<GDBusConnection>::share(conn));
    if (asked == c.generation) c.form = form;
  }
  c.probing = false;
  flush();
}

}  // namespace

void setApplication(GApplication* app) {
  auto& c = channel();
  c.app = app;
  unwatch();
  forget();
}

void send(std::string title, std::string body) {
  auto& c = channel();
  if (c.form != BodyForm::unknown && !c.probing) {
    deliver(currentApp(), title, body, c.form);
    return;
  }
  c.waiting.emplace_back(std::move(title), std::move(body));
  if (c.probing) return;
  c.probing = true;
  spawn("notifier", learnAndFlush());
}

}  // namespace tv::notifychannel
