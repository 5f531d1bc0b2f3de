// Watching the watcher: name owner changes, the item's registration and the host flag.
#include "platform/tray/WatcherLink.hpp"

#include <cstring>

#include "platform/tray/DBusCall.hpp"

namespace tv::tray {

namespace {
// Turns bus events into one boolean, shown(). The name watch starts it: an owner leads to
// follow(), which drops the old state, subscribes to the new owner, registers the item and reads
// the host flag; a lost owner leads to forget(). Signals and replies then set registered_ or
// hostRegistered_ and pass through update(), which reports just the changes. Replies can arrive
// late, so owner_ ties each one to the watcher that was asked, and hostGeneration_ lets newer host
// news beat an older read.
constexpr const char* kWatcherIface = "org.kde.StatusNotifierWatcher";
constexpr const char* kHostProperty = "IsStatusNotifierHostRegistered";
}  // namespace

WatcherLink::WatcherLink(GRef<GDBusConnection> bus, std::string service, std::function<void(bool)> changed)
    : bus_(std::move(bus)), service_(std::move(service)), changed_(std::move(changed)) {
  watchId_ = g_bus_watch_name_on_connection(bus_.get(), kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE, &appeared,
                                            &vanished, this, nullptr);
}

// The callbacks and tasks hold a bare this, so the watch, both tasks and both subscriptions must
// end here. changed_ is not called, even if the item was shown.
WatcherLink::~WatcherLink() {
  g_bus_unwatch_name(watchId_);
  registerTask_.cancel();
  readTask_.cancel();
  if (signalsId_) g_dbus_connection_signal_unsubscribe(bus_.get(), signalsId_);
  if (propsId_) g_dbus_connection_signal_unsubscribe(bus_.get(), propsId_);
}

void WatcherLink::appeared(GDBusConnection*, const char*, const char* owner, gpointer self) {
  static_cast<WatcherLink*>(self)->follow(owner);
}

void WatcherLink::vanished(GDBusConnection*, const char*, gpointer self) {
  auto* link = static_cast<WatcherLink*>(self);
  link->forget();
  link->update();
}

// A new watcher (or the old one back under a new name owner): listen to it, register, ask for a host.
void WatcherLink::follow(const std::string& owner) {
  // Clears the old owner's flags and subscriptions before the new ones are stored, or the old ids
  // would be overwritten and never unsubscribed.
  forget();
  owner_ = owner;
  // Subscribed by the owner's unique name, so a signal that another peer sends is never taken for it.
  signalsId_ = g_dbus_connection_signal_subscribe(bus_.get(), owner_.c_str(), kWatcherIface, nullptr, kWatcherPath,
                                                  nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &watcherSignal, this, nullptr);
  propsId_ = g_dbus_connection_signal_subscribe(bus_.get(), owner_.c_str(), "org.freedesktop.DBus.Properties",
                                                "PropertiesChanged", kWatcherPath, kWatcherIface,
                                                G_DBUS_SIGNAL_FLAGS_NONE, &propertiesChanged, this, nullptr);
  registerTask_ = spawn("tray: register with the watcher", registerItem(owner_));
  rereadHost();
  update();
}

// Leaves shown_ alone, so the update() that follows can still compare with the last reported
// value. The ids go back to 0 so that neither a later forget() nor the destructor unsubscribes
// them twice.
void WatcherLink::forget() {
  registerTask_.cancel();
  readTask_.cancel();
  if (signalsId_) g_dbus_connection_signal_unsubscribe(bus_.get(), signalsId_);
  if (propsId_) g_dbus_connection_signal_unsubscribe(bus_.get(), propsId_);
  signalsId_ = propsId_ = 0;
  owner_.clear();
  registered_ = hostRegistered_ = false;
  ++hostGeneration_;
}

void WatcherLink::watcherSignal(GDBusConnection*, const char*, const char*, const char*, const char* signal,
                                GVariant*, gpointer self) {
  auto* link = static_cast<WatcherLink*>(self);
  if (std::strcmp(signal, "StatusNotifierHostRegistered") == 0) {
    link->setHost(true);
  } else if (std::strcmp(signal, "StatusNotifierHostUnregistered") == 0) {
    // Other hosts may remain: the watcher's own flag tells.
    link->rereadHost();
  }
}

void WatcherLink::propertiesChanged(GDBusConnection*, const char*, const char*, const char*, const char*,
                                    GVariant* args, gpointer self) {
  auto* link = static_cast<WatcherLink*>(self);
  // The type check comes first because taking child 1 or 2 of a smaller tuple would be a GLib
  // error.
  if (!g_variant_is_of_type(args, G_VARIANT_TYPE("(sa{sv}as)"))) return;
  GVariant* changed = g_variant_get_child_value(args, 1);
  // Null when the property is absent or not a boolean; both cases go on to the invalidated list.
  GVariant* value = g_variant_lookup_value(changed, kHostProperty, G_VARIANT_TYPE_BOOLEAN);
  if (value) {
    link->setHost(g_variant_get_boolean(value));
    g_variant_unref(value);
  } else {
    GVariant* invalidated = g_variant_get_child_value(args, 2);
    const char** names = g_variant_get_strv(invalidated, nullptr);
    // An invalidated property comes without its value, so it has to be read again.
    if (names && g_strv_contains(names, kHostProperty)) link->rereadHost();
    // Frees the array alone: its strings belong to invalidated, which therefore is released after
    // the search.
    g_free(names);
    g_variant_unref(invalidated);
  }
  g_variant_unref(changed);
}

void WatcherLink::rereadHost() {
  readTask_.cancel();
  // If this read starts as generation 5 and a signal calls setHost() meanwhile, the counter
  // becomes 6 and readHost() drops the reply.
  readTask_ = spawn("tray: read the watcher's host flag", readHost(owner_, ++hostGeneration_));
}

void WatcherLink::setHost(bool registered) {
  ++hostGeneration_;
  hostRegistered_ = registered;
  update();
}

void WatcherLink::update() {
  bool now = !owner_.empty() && registered_ && hostRegistered_;
  if (now == shown_) return;
  // Stored before the callback runs, and no member is touched after it, since the receiver may
  // destroy this link. Code added behind a call to update() must keep to that.
  shown_ = now;
  // A copy runs: its receiver may end this link.
  if (auto notify = changed_) notify(now);
}

Task<void> WatcherLink::registerItem(std::string owner) {
  auto args = VariantRef::adopt(g_variant_new("(s)", service_.c_str()));
  auto call = callMethod(bus_, owner, kWatcherPath, kWatcherIface, "RegisterStatusNotifierItem", std::move(args), "()");
  DBusReply reply = co_await std::move(call);
  // owner is a copy held by the coroutine, so it still names the watcher that was asked after
  // owner_ has moved on.
  if (owner != owner_) co_return;
  if (!reply) {
    g_message("tray: the status notifier watcher refused the item: %s", reply.error.c_str());
    co_return;
  }
  registered_ = true;
  update();
}

Task<void> WatcherLink::readHost(std::string owner, unsigned generation) {
  auto read = readProperty(bus_, owner, kWatcherPath, kWatcherIface, kHostProperty);
  DBusReply reply = co_await std::move(read);
  if (owner != owner_ || generation != hostGeneration_) co_return;
  // A watcher without the property (or a failed read) counts as one without a host.
  hostRegistered_ = reply && g_variant_is_of_type(reply.body.get(), G_VARIANT_TYPE_BOOLEAN) &&
                    g_variant_get_boolean(reply.body.get());
  update();
}

}  // namespace tv::tray
