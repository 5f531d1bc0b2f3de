// The two menu entries and the hand-over of a click to the main loop.
#include "platform/tray/TrayMenu.hpp"

#include <libdbusmenu-glib/menuitem.h>
#include <libdbusmenu-glib/server.h>

#include "platform/MainLoop.hpp"

namespace tv::tray {

namespace {
// The actions, with the flag that tells whether their menu still exists when the loop runs them.
struct Posted {
  std::function<void()>* action;
  std::weak_ptr<bool> alive;
};
}  // namespace

TrayMenu::TrayMenu(const char* objectPath, std::function<void()> onOpen, std::function<void()> onQuit)
    : onOpen_(std::move(onOpen)), onQuit_(std::move(onQuit)) {
  server_ = dbusmenu_server_new(objectPath);
  root_ = dbusmenu_menuitem_new();
  addItem("Åpne Tarvolind", &onOpen_);
  addItem("Avslutt", &onQuit_);
  dbusmenu_server_set_root(server_, root_);
}

TrayMenu::~TrayMenu() {
  *alive_ = false;
  GList* children = dbusmenu_menuitem_get_children(root_);
  for (GList* l = children; l; l = l->next) {
    g_signal_handlers_disconnect_matched(l->data, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr, (gpointer)&activated, nullptr);
  }
  // The server unexports the menu when its last reference goes.
  g_object_unref(server_);
  g_object_unref(root_);
}

DbusmenuMenuitem* TrayMenu::addItem(const char* label, std::function<void()>* action) {
  DbusmenuMenuitem* item = dbusmenu_menuitem_new();
  dbusmenu_menuitem_property_set(item, DBUSMENU_MENUITEM_PROP_LABEL, label);
  auto* posted = new Posted{action, alive_};
  g_signal_connect_data(item, DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED, G_CALLBACK(&activated), posted,
                        [](gpointer p, GClosure*) { delete static_cast<Posted*>(p); }, GConnectFlags(0));
  dbusmenu_menuitem_child_append(root_, item);
  g_object_unref(item);
  return item;
}

void TrayMenu::activated(DbusmenuMenuitem*, unsigned, gpointer data) {
  auto* posted = static_cast<Posted*>(data);
  std::function<void()>* action = posted->action;
  std::weak_ptr<bool> alive = posted->alive;
  postToLoop([action, alive] {
    auto a = alive.lock();
    if (!a || !*a || !*action) return;
    // A copy runs: the action may end the menu that holds it.
    auto run = *action;
    run();
  });
}

}  // namespace tv::tray
