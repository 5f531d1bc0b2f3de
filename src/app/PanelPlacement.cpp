// Xlib comes last: its macros (None, Status, Bool) must not reach the gtkmm headers.
#include "app/PanelPlacement.hpp"

#include <gdk/gdk.h>
#include <gdk/x11/gdkx.h>

namespace tv::app::placement {

namespace {

// Null before the window is realized, when it has no surface yet, and on other backends, so
// callers test one pointer for both.
GdkSurface* x11Surface(Gtk::Window& w) {
  GdkSurface* s = gtk_native_get_surface(GTK_NATIVE(w.gobj()));
  return s && GDK_IS_X11_SURFACE(s) ? s : nullptr;
}

}  // namespace

bool onX11(Gtk::Window& w) { return GDK_IS_X11_DISPLAY(gtk_widget_get_display(GTK_WIDGET(w.gobj()))); }

void markAsPanel(Gtk::Window& w) {
  GdkSurface* s = x11Surface(w);
  if (!s) return;
  gdk_x11_surface_set_skip_taskbar_hint(s, TRUE);
  gdk_x11_surface_set_skip_pager_hint(s, TRUE);
}

std::optional<shell::ScreenRect> monitorAt(Gtk::Window& w, int x, int y) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(w.gobj()));
  if (!GDK_IS_X11_DISPLAY(display)) return std::nullopt;
  GListModel* monitors = gdk_display_get_monitors(display);
  // A point outside the listed monitors falls back to the first one.
  std::optional<shell::ScreenRect> first, hit;
  for (guint i = 0, n = g_list_model_get_n_items(monitors); i < n && !hit; ++i) {
    auto* m = static_cast<GdkMonitor*>(g_list_model_get_item(monitors, i));
    GdkRectangle g;
    gdk_monitor_get_geometry(m, &g);
    // The list hands out a reference of its own on each turn; the geometry is copied by now.
    g_object_unref(m);
    shell::ScreenRect r{g.x, g.y, g.width, g.height};
    if (!first) first = r;
    // Right and bottom edges are exclusive: at x 0 with width 1920, 1919 is inside and 1920 falls
    // to the neighbour.
    if (x >= g.x && x < g.x + g.width && y >= g.y && y < g.y + g.height) hit = r;
  }
  return hit ? hit : first;
}

bool moveTo(Gtk::Window& w, shell::ScreenPoint p) {
  GdkSurface* s = x11Surface(w);
  if (!s) return false;
  Display* dpy = GDK_SURFACE_XDISPLAY(s);
  XMoveWindow(dpy, GDK_SURFACE_XID(s), p.x, p.y);
  // Xlib buffers requests; the flush sends the move now instead of with a later one.
  XFlush(dpy);
  return true;
}

}  // namespace tv::app::placement
