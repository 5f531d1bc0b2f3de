// The tray item's context menu, served over com.canonical.dbusmenu by libdbusmenu-glib.
#pragma once

#include <functional>
#include <memory>

#include <glib.h>

typedef struct _DbusmenuServer DbusmenuServer;
typedef struct _DbusmenuMenuitem DbusmenuMenuitem;

namespace tv::tray {

class TrayMenu {
public:
  // Serves the menu at `objectPath` on the session bus. A chosen item runs its action from the main
  // loop, after libdbusmenu's own event handling has returned, so an action may end this menu.
  TrayMenu(const char* objectPath, std::function<void()> onOpen, std::function<void()> onQuit);
  ~TrayMenu();
  TrayMenu(const TrayMenu&) = delete;
  TrayMenu& operator=(const TrayMenu&) = delete;

private:
  DbusmenuMenuitem* addItem(const char* label, std::function<void()>* action);
  static void activated(DbusmenuMenuitem*, unsigned timestamp, gpointer action);

  DbusmenuServer* server_ = nullptr;
  DbusmenuMenuitem* root_ = nullptr;
  std::function<void()> onOpen_, onQuit_;
  // Tells posted actions whether the menu still exists.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tv::tray
