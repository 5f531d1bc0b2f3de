// The exported item: its bus name, its properties and methods, and the links to the menu and the watcher.
#include "platform/tray/StatusNotifierItem.hpp"

#include <cstring>

#include <unistd.h>

#include "platform/GioAwait.hpp"
#include "platform/MainLoop.hpp"
#include "platform/NumText.hpp"
#include "platform/tray/TrayMenu.hpp"
#include "platform/tray/WatcherLink.hpp"

namespace tv::tray {

namespace {

// Puts one item into the desktop's tray. start() draws the pixmaps and spawns connect(), which
// waits for the session bus, fills bus_ and calls exportItem() to register the object, build the
// menu and ask for a bus name. The outcome, a name won or refused, ends in nameSettled(), which
// creates the watcher link, and that link reports through setHostAvailable(). Incoming calls
// arrive at the static callbacks with the item as user data; clicks are posted to the main loop
// and menu choices are emitted by the menu's callbacks, both guarded by the shared alive_ flag
// because a handler may destroy the item.
constexpr const char* kItemIface = "org.kde.StatusNotifierItem";

// GDBus checks incoming calls against this description before methodCall() or property() runs, so
// the format strings there rely on it: Activate declares two "i" arguments and is read with
// "(ii)". A changed signature or a new property needs the matching change in those two functions.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate">
      <arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/>
    </method>
    <method name="Scroll">
      <arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/>
    </method>
    <method name="ProvideXdgActivationToken"><arg name="token" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

GDBusInterfaceInfo* itemInterface() {
  // Parsed on first use and kept for the life of the process; the returned interface is borrowed
  // from the node, so callers must not release it.
  static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  return node->interfaces[0];
}

// An empty array has no element to take its type from, so the element type is named. The result is
// floating and is consumed by whoever receives it.
GVariant* emptyPixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

// Each item in the process gets a name of its own (the protocol's form: the process id, then a count).
std::string nextItemName() {
  // Counted up before use: process 4242 gets the endings -4242-1, then -4242-2, so two items never
  // ask for the same name.
  static int count = 0;
  return "org.kde.StatusNotifierItem-" + num::toText(static_cast<std::int64_t>(getpid())) + "-" +
         num::toText(static_cast<std::int64_t>(++count));
}

}  // namespace

// What exists once the bus is reached; members end in reverse order: watcher, menu, name, object.
struct StatusNotifierItem::Bus {
  GRef<GDBusConnection> connection;
  guint objectId = 0;
  guint nameId = 0;
  std::unique_ptr<TrayMenu> menu;
  std::unique_ptr<WatcherLink> watcher;

  // The two ids are plain numbers that release nothing by themselves, hence the explicit clean-up;
  // 0 means that step was never reached. The connection member is still held while this body runs,
  // which unregistering the object needs. Both registrations carry the item's raw pointer, so they
  // must end before the item's memory goes.
  ~Bus() {
    watcher.reset();
    menu.reset();
    if (nameId) g_bus_unown_name(nameId);
    if (objectId) g_dbus_connection_unregister_object(connection.get(), objectId);
  }
};

StatusNotifierItem::StatusNotifierItem(ItemLook look) : look_(std::move(look)) {
  // An empty path is resolved here, once, so start() can draw from pixmapSvg without knowing the
  // default.
  if (look_.pixmapSvg.empty()) look_.pixmapSvg = appIconFile(look_.iconThemePath);
}

// Posted clicks and menu callbacks test the flag before they touch the item. connect() uses
// members after its wait, so a pending one is cancelled and leaves that wait by an exception
// instead.
StatusNotifierItem::~StatusNotifierItem() {
  *alive_ = false;
  connectTask_.cancel();
}

void StatusNotifierItem::start() {
  // The handle stays valid after the task has ended, so a failed attempt is not repeated by
  // calling start() again.
  if (connectTask_.valid()) return;
  // Drawn before the bus is reached, because a host may read IconPixmap as soon as the object is
  // exported.
  pixmaps_ = renderPixmaps(look_.pixmapSvg);
  connectTask_ = spawn("tray: reach the session bus", connect());
}

std::string StatusNotifierItem::takeActivationToken() { return std::exchange(activationToken_, {}); }

Task<void> StatusNotifierItem::connect() {
  auto op = gioAsync([](GCancellable* c, GAsyncReadyCallback cb, gpointer data) {
    g_bus_get(G_BUS_TYPE_SESSION, c, cb, data);
  });
  auto res = co_await op;
  GError* err = nullptr;
  auto connection = GRef<GDBusConnection>::adopt(g_bus_get_finish(res.get(), &err));
  // Without a session bus the item stays inert: bus_ remains null, the service name empty and
  // hostAvailable() false.
  if (!connection) {
    g_message("tray: no session bus: %s", takeError(err).c_str());
    co_return;
  }
  bus_ = std::make_unique<Bus>();
  bus_->connection = std::move(connection);
  exportItem();
}

void StatusNotifierItem::exportItem() {
  static const GDBusInterfaceVTable vtable{&methodCall, &property, nullptr, {}};
  GError* err = nullptr;
  // The object is registered before a name is requested, so whoever learns the name finds the
  // properties already there.
  bus_->objectId = g_dbus_connection_register_object(bus_->connection.get(), kObjectPath, itemInterface(), &vtable,
                                                     this, nullptr, &err);
  // Returning here leaves no menu, name or watcher link, so the item is never announced.
  if (!bus_->objectId) {
    g_message("tray: cannot export the item: %s", takeError(err).c_str());
    return;
  }
  // The callbacks hold the flag weakly: once the item is gone the lock fails, and while it is
  // being destroyed the flag reads false.
  std::weak_ptr<bool> alive = alive_;
  bus_->menu = std::make_unique<TrayMenu>(
      kMenuPath, [this, alive] { if (auto a = alive.lock(); a && *a) open_.emit(); },
      [this, alive] { if (auto a = alive.lock(); a && *a) quit_.emit(); });
  std::string name = nextItemName();
  // Without queueing, a name that is already taken is refused at once and leads to nameLost(),
  // rather than leaving the item waiting.
  bus_->nameId = g_bus_own_name_on_connection(bus_->connection.get(), name.c_str(), G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
                                              &nameAcquired, &nameLost, this, nullptr);
}

void StatusNotifierItem::nameAcquired(GDBusConnection*, const char* name, gpointer self) {
  static_cast<StatusNotifierItem*>(self)->nameSettled(name);
}

// Without a name of its own the item still works under the connection's unique name, which watchers
// accept as well.
void StatusNotifierItem::nameLost(GDBusConnection* connection, const char*, gpointer self) {
  // GDBus passes a null connection when the connection itself is gone; there is then no unique
  // name to fall back on.
  const char* unique = connection ? g_dbus_connection_get_unique_name(connection) : nullptr;
  if (unique) static_cast<StatusNotifierItem*>(self)->nameSettled(unique);
}

void StatusNotifierItem::nameSettled(const std::string& service) {
  // The first outcome wins. If the own name is acquired and later lost, service_ keeps it and no
  // second watcher link is made.
  if (!service_.empty() || !bus_) return;
  service_ = service;
  // Capturing the bare pointer is enough here, since the link belongs to bus_, which the item
  // owns.
  bus_->watcher = std::make_unique<WatcherLink>(bus_->connection, service_, [this](bool shown) {
    setHostAvailable(shown);
  });
}

void StatusNotifierItem::setHostAvailable(bool available) {
  if (available == hostAvailable_) return;
  // Stored before the signal, so a handler that asks hostAvailable() sees the new value; repeated
  // reports of the same state emit nothing.
  hostAvailable_ = available;
  hostAvailableChanged_.emit(available);
}

// The flag is tested when the closure runs, not when it is queued, so an item destroyed in between
// turns the closure into a no-op.
void StatusNotifierItem::post(std::function<void()> fn) {
  std::weak_ptr<bool> alive = alive_;
  postToLoop([alive, fn = std::move(fn)] {
    if (auto a = alive.lock(); a && *a) fn();
  });
}

void StatusNotifierItem::methodCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                                    GVariant* args, GDBusMethodInvocation* call, gpointer p) {
  auto* self = static_cast<StatusNotifierItem*>(p);
  if (std::strcmp(method, "Activate") == 0) {
    gint32 x = 0, y = 0;
    g_variant_get(args, "(ii)", &x, &y);
    // Posted rather than emitted, so the call is answered below before a handler can destroy the
    // item. The coordinates are copied because the arguments may be gone by then.
    self->post([self, x, y] { self->activate_.emit(x, y); });
  } else if (std::strcmp(method, "ProvideXdgActivationToken") == 0) {
    const char* token = nullptr;
    // "&s" borrows the text from the arguments, so it is copied into the member straight away.
    // Storing it without posting means it is in place before a following Activate reaches its
    // handlers.
    g_variant_get(args, "(&s)", &token);
    self->activationToken_ = token ? token : "";
  }
  // The middle button, scrolling and a menu request without our menu have no meaning here.
  g_dbus_method_invocation_return_value(call, nullptr);
}

GVariant* StatusNotifierItem::property(GDBusConnection*, const char*, const char*, const char*, const char* name,
                                       GError** error, gpointer p) {
  auto* self = static_cast<StatusNotifierItem*>(p);
  const ItemLook& look = self->look_;
  auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
  if (is("Category")) return g_variant_new_string("ApplicationStatus");
  if (is("Id")) return g_variant_new_string(look.id.c_str());
  if (is("Title")) return g_variant_new_string(look.title.c_str());
  if (is("Status")) return g_variant_new_string("Active");
  if (is("WindowId")) return g_variant_new_int32(0);
  if (is("IconThemePath")) return g_variant_new_string(look.iconThemePath.c_str());
  if (is("IconName")) return g_variant_new_string(look.iconName.c_str());
  // GDBus takes over one reference of what is returned: new values are floating and simply
  // consumed, but the cached array must gain a reference or each read would use up the item's own.
  if (is("IconPixmap")) return self->pixmaps_ ? g_variant_ref(self->pixmaps_.get()) : emptyPixmaps();
  if (is("OverlayIconName") || is("AttentionIconName") || is("AttentionMovieName")) return g_variant_new_string("");
  if (is("OverlayIconPixmap") || is("AttentionIconPixmap")) return emptyPixmaps();
  // No tooltip of our own: hosts fall back to the title.
  if (is("ToolTip")) return g_variant_new("(s@a(iiay)ss)", "", emptyPixmaps(), "", "");
  if (is("ItemIsMenu")) return g_variant_new_boolean(FALSE);
  if (is("Menu")) return g_variant_new_object_path(kMenuPath);
  // A null return must come with the error set, since GDBus sends that error as the reply.
  g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "no property %s", name);
  return nullptr;
}

}  // namespace tv::tray
