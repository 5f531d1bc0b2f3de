// The tray item's side of org.kde.StatusNotifierWatcher: follows the watcher's name on the bus,
// registers the item with each watcher that appears, and tracks whether that watcher reports a host.
#pragma once

#include <functional>
#include <string>

#include <gio/gio.h>

#include "platform/GObjectPtr.hpp"
#include "platform/Spawn.hpp"
#include "platform/Task.hpp"

namespace tv::tray {

inline constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
inline constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

class WatcherLink {
public:
  // Starts following the watcher on `bus`; `service` is what the item registers as (its bus name).
  // `changed` is called with the new value whenever shown() changes.
  WatcherLink(GRef<GDBusConnection> bus, std::string service, std::function<void(bool)> changed);
  ~WatcherLink();
  WatcherLink(const WatcherLink&) = delete;
  WatcherLink& operator=(const WatcherLink&) = delete;

  // True while a watcher is on the bus, has accepted the item, and reports a registered host.
  bool shown() const { return shown_; }

private:
  static void appeared(GDBusConnection*, const char* name, const char* owner, gpointer self);
  static void vanished(GDBusConnection*, const char* name, gpointer self);
  static void watcherSignal(GDBusConnection*, const char* sender, const char* path, const char* iface,
                            const char* signal, GVariant* args, gpointer self);
  static void propertiesChanged(GDBusConnection*, const char* sender, const char* path, const char* iface,
                                const char* signal, GVariant* args, gpointer self);

  void follow(const std::string& owner);
  void forget();
  void rereadHost();
  void setHost(bool registered);
  void update();
  Task<void> registerItem(std::string owner);
  Task<void> readHost(std::string owner, unsigned generation);

  GRef<GDBusConnection> bus_;
  std::string service_;
  std::function<void(bool)> changed_;
  guint watchId_ = 0;
  guint signalsId_ = 0;
  guint propsId_ = 0;
  std::string owner_;            // the watcher's unique name; empty while there is none
  bool registered_ = false;      // the current watcher accepted the item
  bool hostRegistered_ = false;  // the current watcher reports a host
  bool shown_ = false;
  unsigned hostGeneration_ = 0;  // a host read applies only if no newer news came meanwhile
  TaskHandle registerTask_, readTask_;
};

}  // namespace tv::tray
