// Pointer and keys through XTest, at points computed from the widgets' bounds on the screen.
#include <glib.h>
#include <gtk/gtk.h>

#include <sstream>
#include <vector>

#include "ui/Harness.hpp"
#include "ui/XDisplay.hpp"

namespace tv::test::ui {

namespace {

// Turns widget positions and text into X input: a widget's bounds become a screen point, and
// characters or key names become keysyms that XDisplay sends to the server. The main loop is spun
// after sending, since the toolkit handles the events only when the loop runs.
unsigned long keysymOfChar(gunichar c) {
  if (c == '\n') return XDisplay::keysymOf("Return");
  if (c == '\t') return XDisplay::keysymOf("Tab");
  if (c < 0x100) return c;  // Latin-1 keysyms equal their code points
  // Other characters are their code point with this bit set: U+0105 gives 0x01000105.
  return 0x01000000UL | c;
}

}  // namespace

Rect screenBounds(Gtk::Widget& w) {
  GtkNative* native = gtk_widget_get_native(w.gobj());
  graphene_rect_t b;
  if (!native || !gtk_widget_compute_bounds(w.gobj(), GTK_WIDGET(native), &b)) return {};
  double sx = 0, sy = 0;
  gtk_native_get_surface_transform(native, &sx, &sy);
  int ox = 0, oy = 0;
  XDisplay::origin(XDisplay::windowOf(gtk_native_get_surface(native)), ox, oy);
  // Sums the surface's place on the screen, the content's offset in the surface and the widget's
  // place in the content: 200 + 0 + 12.5 gives x 212.
  return {ox + static_cast<int>(sx + b.origin.x), oy + static_cast<int>(sy + b.origin.y), static_cast<int>(b.size.width),
          static_cast<int>(b.size.height)};
}

void moveToScreen(int x, int y) {
  XDisplay::motion(x, y);
  spin(30ms);
}

void moveTo(Gtk::Widget& w, double fx, double fy) {
  Rect r = screenBounds(w);
  ASSERT_GT(r.width, 0) << "the widget is not on screen";
  // A 100-pixel widget at x 200 with fx 0.5 gives 250; a fraction of 1 lands just past the last
  // pixel.
  moveToScreen(r.x + static_cast<int>(r.width * fx), r.y + static_cast<int>(r.height * fy));
}

void click(Gtk::Widget& w, double fx, double fy, int button) {
  moveTo(w, fx, fy);
  XDisplay::button(button, true);
  spin(20ms);
  XDisplay::button(button, false);
  spin(60ms);
}

void type(const std::string& utf8) {
  for (const char* p = utf8.c_str(); *p; p = g_utf8_next_char(p)) {
    unsigned long sym = keysymOfChar(g_utf8_get_char(p));
    // The toolkit rereads the keymap when told of the change; let it before the key comes.
    if (XDisplay::ensureKey(sym)) spin(150ms);
    XDisplay::keysym(sym);
    spin(8ms);
  }
  spin(40ms);
}

void press(const std::string& keys) {
  std::vector<std::string> parts;
  std::stringstream in(keys);
  for (std::string part; std::getline(in, part, '+');) parts.push_back(part);
  ASSERT_FALSE(parts.empty());
  std::string key = parts.back();
  parts.pop_back();
  unsigned long sym = XDisplay::keysymOf(key);
  // Checked before the modifiers go down, so an unknown name leaves none held.
  ASSERT_NE(sym, 0UL) << "unknown key " << key;
  for (const auto& m : parts) XDisplay::modifier(m, true);
  XDisplay::keysym(sym);
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) XDisplay::modifier(*it, false);
  spin(60ms);
}

}  // namespace tv::test::ui
