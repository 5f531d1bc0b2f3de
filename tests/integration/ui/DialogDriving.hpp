// Driving the toplevels a scene opens besides its own window (message dialogs, the edit sheet): no
// window manager runs on the test display, so the scene places such a window over its own, gives
// it the keyboard, and finds its buttons by their labels.
#pragma once

#include <gtk/gtk.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/Harness.hpp"
#include "ui/XDisplay.hpp"

namespace tv::test::ui {

// The first button under `root` whose label (its own, or its label child's) reads `text`.
inline Gtk::Button* findButton(Gtk::Widget& root, const std::string& text) {
  if (auto* b = dynamic_cast<Gtk::Button*>(&root)) {
    if (b->get_label().raw() == text) return b;
    if (auto* l = dynamic_cast<Gtk::Label*>(b->get_child()); l && l->get_text().raw() == text) return b;
  }
  for (auto* c = root.get_first_child(); c; c = c->get_next_sibling())
    if (auto* found = findButton(*c, text)) return found;
  return nullptr;
}

// The first label under `root` that reads `text`.
inline Gtk::Label* findLabel(Gtk::Widget& root, const std::string& text) {
  if (auto* l = dynamic_cast<Gtk::Label*>(&root); l && l->get_text().raw() == text) return l;
  for (auto* c = root.get_first_child(); c; c = c->get_next_sibling())
    if (auto* found = findLabel(*c, text)) return found;
  return nullptr;
}

inline Gtk::Window& windowOf(void* gtkWindow) { return *Glib::wrap(GTK_WINDOW(gtkWindow)); }

// Waits until `w` is shown, puts it centred over `over` as a window manager would a modal window,
// and gives it the keyboard.
inline bool placeOver(Gtk::Window& w, Gtk::Window& over) {
  if (!waitFor([&] { return w.get_mapped() && w.get_surface(); })) return false;
  settle(w, 2);
  Rect o = screenBounds(over);
  auto xid = XDisplay::windowOf(w.get_surface()->gobj());
  const int x = o.x + (o.width - w.get_width()) / 2;
  const int y = o.y + 40;
  XDisplay::move(xid, x, y);
  waitFor([&] { return screenBounds(w).x == x; }, std::chrono::seconds(1));
  XDisplay::focus(xid);
  bool active = waitFor([&] { return w.is_active(); });
  settle(w, 3);
  return active;
}

inline void mappedPopovers(GtkWidget* w, std::vector<GtkWidget*>& out) {
  for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c)) {
    if (GTK_IS_POPOVER(c) && gtk_widget_get_mapped(c)) out.push_back(c);
    mappedPopovers(c, out);
  }
}

// The screen around the scene's window and `top` with the popovers open in `top`, saved like a
// scene's screenshot. No compositor runs: where a popover's surface is see-through the X server
// shows black, so `top` as GTK draws it is blended in there, as a compositor would.
inline std::string shootWith(Scene& scene, Gtk::Window& top, const std::string& suffix) {
  auto unite = [](Rect a, Rect b) {
    Rect r;
    r.x = std::min(a.x, b.x);
    r.y = std::min(a.y, b.y);
    r.width = std::max(a.x + a.width, b.x + b.width) - r.x;
    r.height = std::max(a.y + a.height, b.y + b.height) - r.y;
    return r;
  };
  settle(top, 2);
  std::vector<GtkWidget*> pops;
  mappedPopovers(GTK_WIDGET(top.gobj()), pops);
  Rect t = screenBounds(top);
  Rect area = unite(screenBounds(scene.window()), t);
  for (GtkWidget* p : pops) area = unite(area, screenBounds(*Glib::wrap(p)));
  Image shot = grabScreen(area);
  Image under = render(top);
  for (GtkWidget* p : pops) {
    Image pop = render(*Glib::wrap(p));
    Rect pr = screenBounds(*Glib::wrap(p));
    for (int y = 0; y < pop.height; ++y)
      for (int x = 0; x < pop.width; ++x) {
        Pixel px = pop.at(x, y);
        if (px.a == 255) continue;
        int sx = pr.x - area.x + x, sy = pr.y - area.y + y;
        int ux = pr.x - t.x + x, uy = pr.y - t.y + y;
        if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
        if (ux < 0 || uy < 0 || ux >= under.width || uy >= under.height) continue;
        Pixel base = under.at(ux, uy);
        auto mix = [&](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * px.a + b * (255 - px.a)) / 255); };
        shot.pixels[static_cast<std::size_t>(sy) * shot.width + sx] = {mix(px.r, base.r), mix(px.g, base.g), mix(px.b, base.b), 255};
      }
  }
  std::string path = screenshotDir() + "/" + scene.name() + "-" + suffix + ".png";
  savePng(shot, path);
  return path;
}

}  // namespace tv::test::ui
