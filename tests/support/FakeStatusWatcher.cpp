// The fake watcher's bus side: its interface, its name handling and the host news it sends.
#include "FakeStatusWatcher.hpp"

#include <cstring>

#include <gtest/gtest.h>

#include "RunTask.hpp"

namespace tv::test {

namespace {

// start() opens a bus connection, exports the object described by kXml and then takes the name, so
// whoever sees the name appear finds the object already there. Calls to that object are delivered
// through the main loop, so a test must spin it, as waitForRegistrations() does, before a
// registration is recorded. methodCall() and property() reach the watcher through their user data
// and share registrations_ and host_ with the public methods. setHost() and announceOneHostGone()
// send host news and need a started watcher. callAndWait() goes the other way, from a test into
// the code under test.
constexpr const char* kName = "org.kde.StatusNotifierWatcher";
constexpr const char* kPath = "/StatusNotifierWatcher";
constexpr const char* kIface = "org.kde.StatusNotifierWatcher";

// GDBus checks incoming calls against this description and refuses undeclared names before
// methodCall() or property() sees them. A property added here needs a branch of its own in
// property(), which answers names it does not test for with the item list.
constexpr const char* kXml = R"(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
</node>)";

// Parsed on the first call and kept for the life of the process, so the returned pointer into the
// node stays valid when watchers stop and start again.
GDBusInterfaceInfo* watcherInterface() {
  static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kXml, nullptr);
  return node->interfaces[0];
}

// Calls the bus daemon itself, which answers without this process's loop.
GVariant* busCall(GDBusConnection* c, const char* method, GVariant* args, const char* type) {
  GError* err = nullptr;
  GVariant* r = g_dbus_connection_call_sync(c, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                            method, args, G_VARIANT_TYPE(type), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
                                            &err);
  // Null stands for an error, a timeout after 5 s or a reply that is not of `type`. The failure is
  // recorded but the test runs on, so callers check for null; otherwise they own the reply.
  if (!r) ADD_FAILURE() << method << ": " << (err ? err->message : "");
  g_clear_error(&err);
  return r;
}

}  // namespace

// Built from the address because g_bus_get would hand back the connection shared by the whole
// process, and the bus would see one peer instead of two. The caller owns the result.
GDBusConnection* newPeerConnection() {
  GError* err = nullptr;
  char* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &err);
  GDBusConnection* c = nullptr;
  if (address) {
    // The message bus flag makes GDBus say Hello to the daemon, which assigns the unique name.
    auto flags = GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                      G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    c = g_dbus_connection_new_for_address_sync(address, flags, nullptr, nullptr, &err);
  }
  g_free(address);
  if (!c) ADD_FAILURE() << "no session bus (run inside tests/run-in-env): " << (err ? err->message : "");
  g_clear_error(&err);
  if (c) g_dbus_connection_set_exit_on_close(c, FALSE);
  return c;
}

GVariant* callAndWait(GDBusConnection* conn, const std::string& dest, const std::string& path, const std::string& iface,
                      const std::string& method, GVariant* args, std::string* error) {
  struct Wait {
    bool done = false;
    GVariant* reply = nullptr;
    std::string error;
  } w;
  g_dbus_connection_call(
      conn, dest.c_str(), path.c_str(), iface.c_str(), method.c_str(), args, nullptr, G_DBUS_CALL_FLAGS_NONE, 5000,
      nullptr,
      [](GObject* src, GAsyncResult* res, gpointer p) {
        auto* wait = static_cast<Wait*>(p);
        GError* err = nullptr;
        wait->reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(src), res, &err);
        if (err) wait->error = err->message;
        g_clear_error(&err);
        wait->done = true;
      },
      &w);
  // The call gives up after 5 s and the spin after 6 s, so an unanswered call ends in its timeout
  // error, and the callback has written to `w`, before `w` goes out of scope.
  spinUntil([&] { return w.done; }, std::chrono::seconds(6));
  if (error) *error = w.error;
  return w.reply;
}

FakeStatusWatcher::FakeStatusWatcher(bool hostRegistered, HostNews news) : host_(hostRegistered), news_(news) {}

FakeStatusWatcher::~FakeStatusWatcher() {
  if (running()) stop();
}

void FakeStatusWatcher::start() {
  conn_ = newPeerConnection();
  if (!conn_) return;
  static const GDBusInterfaceVTable vtable{&methodCall, &property, nullptr, {}};
  // `this` becomes the user data of both callbacks, so the object must be unregistered before the
  // watcher dies; the destructor sees to it through stop().
  objectId_ = g_dbus_connection_register_object(conn_, kPath, watcherInterface(), &vtable, this, nullptr, nullptr);
  requestName();
}

void FakeStatusWatcher::requestName() {
  // 4: DO_NOT_QUEUE. The reply 1 is "primary owner".
  GVariant* r = busCall(conn_, "RequestName", g_variant_new("(su)", kName, 4u), "(u)");
  // Stays 0 when the call failed, so the check below fails then too. A name held by another
  // connection gives 3 under this flag.
  guint32 code = 0;
  if (r) g_variant_get(r, "(u)", &code);
  if (r) g_variant_unref(r);
  EXPECT_EQ(code, 1u) << "the watcher name is taken";
}

// registrations_ and hostReads_ outlive a stop, and a later start() adds to them.
void FakeStatusWatcher::stop() {
  if (!conn_) return;
  // Released first, so the next watcher of the next test never finds the name still held.
  if (GVariant* r = busCall(conn_, "ReleaseName", g_variant_new("(s)", kName), "(u)")) g_variant_unref(r);
  g_dbus_connection_unregister_object(conn_, objectId_);
  g_dbus_connection_close_sync(conn_, nullptr, nullptr);
  g_object_unref(conn_);
  conn_ = nullptr;
  objectId_ = 0;
}

// The connection and the exported object stay, so the watcher keeps its unique name, unlike after
// stop() and start().
void FakeStatusWatcher::releaseAndReown() {
  if (GVariant* r = busCall(conn_, "ReleaseName", g_variant_new("(s)", kName), "(u)")) g_variant_unref(r);
  // Let the item see the name go before it comes back.
  spinFor(std::chrono::milliseconds(100));
  requestName();
}

// The flag changes before the news goes out, so an item that reads the property on hearing it gets
// the new value.
void FakeStatusWatcher::setHost(bool registered) {
  host_ = registered;
  if (news_ == HostNews::signals) {
    emit(registered ? "StatusNotifierHostRegistered" : "StatusNotifierHostUnregistered", nullptr);
    return;
  }
  // The new value travels in the signal itself; the null passed for `as` makes an empty list of
  // invalidated properties.
  GVariantBuilder changed;
  g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&changed, "{sv}", "IsStatusNotifierHostRegistered", g_variant_new_boolean(registered));
  GError* err = nullptr;
  g_dbus_connection_emit_signal(conn_, nullptr, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                g_variant_new("(sa{sv}as)", kIface, &changed, nullptr), &err);
  g_clear_error(&err);
}

void FakeStatusWatcher::announceOneHostGone() { emit("StatusNotifierHostUnregistered", nullptr); }

// Null `args` sends a signal without a body, and the null destination broadcasts it. The flush
// makes sure the signal has left this process's queue on return.
void FakeStatusWatcher::emit(const char* signal, GVariant* args) {
  GError* err = nullptr;
  g_dbus_connection_emit_signal(conn_, nullptr, kPath, kIface, signal, args, &err);
  if (err) ADD_FAILURE() << signal << ": " << err->message;
  g_clear_error(&err);
  g_dbus_connection_flush_sync(conn_, nullptr, nullptr);
}

// Counts since construction, not since the call: with one registration before a restart, waiting
// for the next one takes n = 2.
bool FakeStatusWatcher::waitForRegistrations(std::size_t n, std::chrono::milliseconds timeout) const {
  return spinUntil([&] { return registrations_.size() >= n; }, timeout);
}

void FakeStatusWatcher::methodCall(GDBusConnection*, const char* sender, const char*, const char*, const char* method,
                                   GVariant* args, GDBusMethodInvocation* call, gpointer p) {
  auto* self = static_cast<FakeStatusWatcher*>(p);
  if (std::strcmp(method, "RegisterStatusNotifierItem") == 0) {
    const char* service = nullptr;
    g_variant_get(args, "(&s)", &service);
    self->registrations_.push_back({service, sender ? sender : ""});
    // The reply is queued before the signal on the same connection, so the item gets its answer
    // ahead of the broadcast.
    g_dbus_method_invocation_return_value(call, nullptr);
    self->emit("StatusNotifierItemRegistered", g_variant_new("(s)", service));
    return;
  }
  // RegisterStatusNotifierHost ends here: it is acknowledged, but neither recorded nor reflected
  // in host_.
  g_dbus_method_invocation_return_value(call, nullptr);
}

GVariant* FakeStatusWatcher::property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                                      GError**, gpointer p) {
  auto* self = static_cast<FakeStatusWatcher*>(p);
  if (std::strcmp(name, "IsStatusNotifierHostRegistered") == 0) {
    // A GetAll counts as well, since GDBus asks for the properties one by one.
    ++self->hostReads_;
    return g_variant_new_boolean(self->host_);
  }
  if (std::strcmp(name, "ProtocolVersion") == 0) return g_variant_new_int32(0);
  // RegisteredStatusNotifierItems: the names as passed in, in order of arrival. An item that
  // registers twice is listed twice, and one that leaves stays listed.
  GVariantBuilder b;
  g_variant_builder_init(&b, G_VARIANT_TYPE("as"));
  for (const auto& r : self->registrations_) g_variant_builder_add(&b, "s", r.service.c_str());
  return g_variant_builder_end(&b);
}

}  // namespace tv::test
