// Placing the panel window where the tray item was clicked. Only X11 lets a client place its own
// window (through Xlib); on Wayland the compositor decides and these calls do nothing.
#pragma once

#include <optional>

#include <gtkmm/window.h>

#include "views/shell/model/MenuBarPanelModel.hpp"

namespace tv::app::placement {

bool onX11(Gtk::Window& w);
// Keeps the realized window out of the task bar and the pager.
void markAsPanel(Gtk::Window& w);
// The geometry of the monitor that holds the screen point; none off X11 or without monitors.
std::optional<shell::ScreenRect> monitorAt(Gtk::Window& w, int x, int y);
// Moves the realized window's top-left corner to the screen point; false off X11.
bool moveTo(Gtk::Window& w, shell::ScreenPoint p);

}  // namespace tv::app::placement
