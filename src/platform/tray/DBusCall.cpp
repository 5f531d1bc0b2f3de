// The awaited D-Bus calls: g_dbus_connection_call through gioAsync, read with its finish call.
#include "platform/tray/DBusCall.hpp"

#include "platform/GioAwait.hpp"

namespace tv::tray {

namespace {
// Long enough for a busy desktop shell, short enough that a hung watcher does not hold a task forever.
constexpr int kCallTimeoutMs = 10000;
}  // namespace

Task<DBusReply> callMethod(GRef<GDBusConnection> bus, std::string dest, std::string path, std::string iface,
                           std::string method, VariantRef args, std::string replyType) {
  // Plain pointers into this frame only: g++ 12 destroys owning captures of a co_await temporary twice.
  GDBusConnection* c = bus.get();
  GVariant* a = args.get();
  const GVariantType* type = replyType.empty() ? nullptr : G_VARIANT_TYPE(replyType.c_str());
  auto op = gioAsync([&](GCancellable* cancel, GAsyncReadyCallback cb, gpointer data) {
    // The call takes its own reference to the (already sunk) arguments.
    g_dbus_connection_call(c, dest.c_str(), path.c_str(), iface.c_str(), method.c_str(), a, type,
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, cancel, cb, data);
  });
  auto res = co_await op;
  GError* err = nullptr;
  DBusReply reply;
  reply.body = VariantRef::adopt(g_dbus_connection_call_finish(c, res.get(), &err));
  reply.error = takeError(err);
  co_return reply;
}

Task<DBusReply> readProperty(GRef<GDBusConnection> bus, std::string dest, std::string path, std::string iface,
                             std::string name) {
  auto args = VariantRef::adopt(g_variant_new("(ss)", iface.c_str(), name.c_str()));
  auto call = callMethod(std::move(bus), std::move(dest), std::move(path), "org.freedesktop.DBus.Properties", "Get",
                         std::move(args), "(v)");
  DBusReply reply = co_await std::move(call);
  if (!reply) co_return reply;
  GVariant* inner = nullptr;
  g_variant_get(reply.body.get(), "(v)", &inner);
  reply.body = VariantRef::adopt(inner);
  co_return reply;
}

}  // namespace tv::tray
