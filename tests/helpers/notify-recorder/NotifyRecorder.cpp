// A notification server for the tests: owns org.freedesktop.Notifications on the session bus and
// appends each Notify call to the file named by $TV_NOTIFY_LOG as one JSON line
// {"app":…, "summary":…, "body":…, "id":…}. It claims "body-markup", like common desktop servers.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gio/gio.h>
#include <nlohmann/json.hpp>

namespace {

// GDBus checks calls and replies against this description, so the argument types listed for Notify
// must stay in step with the format string in onCall.
const char* kXml = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)";

// Starts at 1 because a client sends 0 to say that it replaces nothing.
guint32 nextId = 1;

// Opens and closes the file on each call, so the line is written out before onCall replies and a
// test can read it once its call returns. Without the variable, or when the file can't be opened,
// nothing is recorded and the client still gets its id.
void record(const char* app, const char* summary, const char* body, guint32 id) {
  const char* path = std::getenv("TV_NOTIFY_LOG");
  if (!path) return;
  nlohmann::json line = {{"app", app}, {"summary", summary}, {"body", body}, {"id", id}};
  if (FILE* f = std::fopen(path, "a")) {
    std::fputs((line.dump() + "\n").c_str(), f);
    std::fclose(f);
  }
}

void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* params,
            GDBusMethodInvocation* inv, gpointer) {
  std::string m = method;
  if (m == "Notify") {
    const char *app, *icon, *summary, *body;
    guint32 replaces;
    gint32 timeout;
    GVariantIter *actions, *hints;
    // The "&s" strings point into params and are not freed; the two iterators are allocated here
    // and must be.
    g_variant_get(params, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints, &timeout);
    // A replacement keeps the client's id and leaves the counter alone: calls with 0, 1, 0 get the
    // ids 1, 1, 2.
    guint32 id = replaces ? replaces : nextId++;
    record(app, summary, body, id);
    g_variant_iter_free(actions);
    g_variant_iter_free(hints);
    g_dbus_method_invocation_return_value(inv, g_variant_new("(u)", id));
  } else if (m == "GetCapabilities") {
    const char* caps[] = {"body", "body-markup", "sound", nullptr};
    g_dbus_method_invocation_return_value(inv, g_variant_new("(^as)", caps));
  } else if (m == "GetServerInformation") {
    g_dbus_method_invocation_return_value(inv, g_variant_new("(ssss)", "tv-notify-recorder", "tarvolind-tests", "1", "1.2"));
  } else {
    // CloseNotification ends here with an empty reply; no signal is sent.
    g_dbus_method_invocation_return_value(inv, nullptr);
  }
}

}  // namespace

int main() {
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kXml, nullptr);
  // Static, so the captureless lambda below can use it and still convert to a plain function
  // pointer.
  static const GDBusInterfaceVTable vtable = {onCall, nullptr, nullptr, {}};
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // The object is registered once the bus is connected, before the name is requested, so a client
  // that sees the name finds the object. "ready" is flushed because a piped stdout is buffered.
  // Losing the name, or having no bus, ends the loop and gives exit status 1.
  g_bus_own_name(
      G_BUS_TYPE_SESSION, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
      [](GDBusConnection* c, const char*, gpointer i) {
        g_dbus_connection_register_object(c, "/org/freedesktop/Notifications",
                                          static_cast<GDBusNodeInfo*>(i)->interfaces[0], &vtable, nullptr, nullptr, nullptr);
      },
      [](GDBusConnection*, const char*, gpointer) {
        std::puts("ready");
        std::fflush(stdout);
      },
      [](GDBusConnection*, const char*, gpointer l) { g_main_loop_quit(static_cast<GMainLoop*>(l)); }, info, nullptr);
  g_main_loop_run(loop);
  return 1;
}
