// StatusNotifierItem: the application's item in the desktop's tray, over GDBus (no toolkit).
//
// It owns a bus name of the form org.kde.StatusNotifierItem-<pid>-<n>, exports
// org.kde.StatusNotifierItem at /StatusNotifierItem and its menu (com.canonical.dbusmenu) at
// /MenuBar, and registers with org.kde.StatusNotifierWatcher, again each time a watcher comes back.
// The item shows an icon and no text: `IconName` from `IconThemePath` (which folder: see TrayIcon.hpp),
// with `IconPixmap` drawn from our SVG for hosts that cannot read the folder. `ItemIsMenu` is false,
// so a click is Activate(x, y) and the menu opens on the other button. Every reaction reaches the
// application from the main loop, after the D-Bus call that caused it has been answered, so a handler
// may destroy the item.
#pragma once

#include <memory>
#include <string>

#include <sigc++/sigc++.h>

#include "platform/Spawn.hpp"
#include "platform/tray/TrayIcon.hpp"

namespace tv::tray {

// What the item shows; the defaults are the application's own.
struct ItemLook {
  std::string id = kAppId;
  std::string title = "Tarvolind";
  std::string iconName = kTrayIconName;
  std::string iconThemePath = iconThemeDir();
  // Drawn into `IconPixmap`; empty: the application icon inside `iconThemePath`.
  std::string pixmapSvg;
};

class StatusNotifierItem {
public:
  static constexpr const char* kObjectPath = "/StatusNotifierItem";
  static constexpr const char* kMenuPath = "/MenuBar";

  explicit StatusNotifierItem(ItemLook look = {});
  ~StatusNotifierItem();
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

  // Reaches the session bus, exports the item and its menu and follows the watcher; returns at once.
  // A second call does nothing.
  void start();

  // A click on the item, with the position the host gives (hosts that know none send 0, 0).
  sigc::signal<void(int, int)>& signalActivate() { return activate_; }
  // The menu's "Åpne Tarvolind".
  sigc::signal<void()>& signalOpen() { return open_; }
  // The menu's "Avslutt".
  sigc::signal<void()>& signalQuit() { return quit_; }

  // True while a watcher on the bus has accepted the item and reports a host that shows it: only
  // then can the user reach the application through the item.
  bool hostAvailable() const { return hostAvailable_; }
  sigc::signal<void(bool)>& signalHostAvailableChanged() { return hostAvailableChanged_; }

  // The bus name the item registers under; empty until it has one.
  const std::string& serviceName() const { return service_; }
  // The activation token a host handed over (ProvideXdgActivationToken) before its last Activate, so
  // a window opened for the click may take the focus on Wayland; empty once taken or when none came.
  std::string takeActivationToken();

  const ItemLook& look() const { return look_; }

private:
  struct Bus;
  Task<void> connect();
  void exportItem();
  void nameSettled(const std::string& service);
  void setHostAvailable(bool available);
  void post(std::function<void()> fn);

  static void methodCall(GDBusConnection*, const char* sender, const char* path, const char* iface,
                         const char* method, GVariant* args, GDBusMethodInvocation* call, gpointer self);
  static GVariant* property(GDBusConnection*, const char* sender, const char* path, const char* iface,
                            const char* name, GError** error, gpointer self);
  static void nameAcquired(GDBusConnection*, const char* name, gpointer self);
  static void nameLost(GDBusConnection*, const char* name, gpointer self);

  ItemLook look_;
  VariantRef pixmaps_;
  std::unique_ptr<Bus> bus_;
  std::string service_;
  std::string activationToken_;
  bool hostAvailable_ = false;
  TaskHandle connectTask_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  sigc::signal<void(int, int)> activate_;
  sigc::signal<void()> open_, quit_;
  sigc::signal<void(bool)> hostAvailableChanged_;
};

}  // namespace tv::tray
