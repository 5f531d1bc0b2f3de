// Rendering a widget through its window's renderer, reading the X screen, and writing PNGs.
#include <gtk/gtk.h>
#include <gtkmm/popover.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ui/Harness.hpp"
#include "ui/XDisplay.hpp"

namespace tv::test::ui {

namespace {

// Turns widgets and screen areas into Image values and saves them as PNGs. render() has GTK draw a
// widget again off screen, with transparency, while grabScreen() copies what the X server shows,
// as opaque pixels. Scene::shoot() uses the first alone; Scene::shootScreen() starts from the
// second and uses the first to fill in where a popover is see-through. An Image of width 0 stands
// for nothing drawn or captured; savePng() refuses it, and both scene methods then fail the test.
GdkTexture* textureOf(const Image& img) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(img.pixels.size() * 4);
  for (const Pixel& p : img.pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
  // g_bytes_new copies the data, so the texture does not depend on the vector.
  GBytes* b = g_bytes_new(bytes.data(), bytes.size());
  GdkTexture* t = gdk_memory_texture_new(img.width, img.height, GDK_MEMORY_R8G8B8A8, b,
                                         static_cast<gsize>(img.width) * 4);
  g_bytes_unref(b);
  return t;
}

// A width of 0 marks an empty rectangle, so it does not pull the result towards 0, 0. Example: x
// 200, width 420 with x 560, width 100 gives x 200, width 460.
Rect unite(Rect a, Rect b) {
  if (a.width == 0) return b;
  if (b.width == 0) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Every popover shown under `w`, wherever in its widget tree.
void collectPopovers(GtkWidget* w, std::vector<GtkWidget*>& out) {
  // A popover is searched too, so one opened from inside another is found; a parent comes before
  // its children.
  for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c)) {
    if (GTK_IS_POPOVER(c) && gtk_widget_get_mapped(c)) out.push_back(c);
    collectPopovers(c, out);
  }
}

}  // namespace

Rect Image::extent(const std::function<bool(Pixel)>& pred) const {
  // The edges start inside out so that the first match sets all four; x1 stays -1 when nothing
  // matches. A lone match at 3, 5 gives 3, 5, 1, 1.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pred(at(x, y))) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Image render(Gtk::Widget& w) {
  Image img;
  GtkNative* native = gtk_widget_get_native(w.gobj());
  if (!native) return img;
  // The widget's whole border box (its padding and border included), as the paintable draws it.
  GdkPaintable* paintable = gtk_widget_paintable_new(w.gobj());
  int width = gdk_paintable_get_intrinsic_width(paintable), height = gdk_paintable_get_intrinsic_height(paintable);
  if (width <= 0 || height <= 0) {
    g_object_unref(paintable);
    return img;
  }
  GtkSnapshot* snapshot = gtk_snapshot_new();
  gdk_paintable_snapshot(paintable, snapshot, width, height);
  GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
  g_object_unref(paintable);
  // A widget that paints nothing yields no node, and the image stays empty.
  if (!node) return img;
  graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
  GdkTexture* tex = gsk_renderer_render_texture(gtk_native_get_renderer(native), node, &viewport);
  gsk_render_node_unref(node);
  img.width = gdk_texture_get_width(tex);
  img.height = gdk_texture_get_height(tex);
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(img.width) * img.height);
  gdk_texture_download(tex, reinterpret_cast<guchar*>(argb.data()), static_cast<gsize>(img.width) * 4);
  g_object_unref(tex);
  img.pixels.reserve(argb.size());
  for (std::uint32_t v : argb) {
    // Premultiplied ARGB in native order.
    std::uint8_t a = v >> 24;
    // Undoes the premultiplication, rounding down: alpha 128 with a stored 64 gives 64 * 255 / 128
    // = 127. Alpha 0 has no colour to recover, and min keeps a channel larger than its alpha from
    // wrapping past 255.
    auto un = [a](std::uint32_t c) -> std::uint8_t { return a ? static_cast<std::uint8_t>(std::min<std::uint32_t>(255, c * 255 / a)) : 0; };
    img.pixels.push_back({un((v >> 16) & 0xff), un((v >> 8) & 0xff), un(v & 0xff), a});
  }
  return img;
}

Image grabScreen(Rect r) {
  int sw = 0, sh = 0;
  XDisplay::screenSize(sw, sh);
  // Cut to the screen, since XDisplay::grab needs a rectangle wholly on it: x -10 with width 50
  // becomes 0 to 40.
  int x0 = std::clamp(r.x, 0, sw), y0 = std::clamp(r.y, 0, sh);
  int x1 = std::clamp(r.x + r.width, 0, sw), y1 = std::clamp(r.y + r.height, 0, sh);
  Image img;
  if (x1 <= x0 || y1 <= y0) return img;
  std::vector<std::uint32_t> raw(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
  if (!XDisplay::grab(x0, y0, x1 - x0, y1 - y0, raw.data())) return img;
  img.width = x1 - x0;
  img.height = y1 - y0;
  img.pixels.reserve(raw.size());
  // The casts keep the low byte after each shift: 0x00336699 gives 0x33, 0x66, 0x99.
  for (std::uint32_t v : raw)
    img.pixels.push_back({static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), 255});
  return img;
}

bool savePng(const Image& img, const std::string& path) {
  if (img.width <= 0 || img.height <= 0) return false;
  GdkTexture* t = textureOf(img);
  bool ok = gdk_texture_save_to_png(t, path.c_str());
  g_object_unref(t);
  return ok;
}

std::string screenshotDir() {
  const char* env = std::getenv("TV_SCREENSHOT_DIR");
  std::string dir = env && *env ? env : TV_SCREENSHOT_DIR;
  std::error_code ec;
  // An error here is dropped; it shows later, when savePng() cannot write.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string Scene::shoot(const std::string& suffix) {
  settle(window_);
  std::string path = screenshotDir() + "/" + name_ + "-" + suffix + ".png";
  EXPECT_TRUE(savePng(render(window_), path)) << "screenshot " << path;
  return path;
}

std::string Scene::shootScreen(const std::string& suffix) {
  settle(window_);
  std::vector<GtkWidget*> pops;
  collectPopovers(GTK_WIDGET(window_.gobj()), pops);
  Rect win = screenBounds(window_);
  Rect area = win;
  for (GtkWidget* p : pops) {
    settle(*Glib::wrap(p));
    area = unite(area, screenBounds(*Glib::wrap(p)));
  }
  Image shot = grabScreen(area);
  // The test display has no compositor: where a popover's surface is see-through (its shadow
  // margin, around its arrow) the X server shows black. There the window as GTK draws it shows
  // through instead, as a compositor would blend it; every pixel the popover paints stays the
  // server's own.
  Image under = render(window_);
  for (GtkWidget* p : pops) {
    Image pop = render(*Glib::wrap(p));
    Rect pr = screenBounds(*Glib::wrap(p));
    for (int y = 0; y < pop.height; ++y)
      for (int x = 0; x < pop.width; ++x) {
        Pixel top = pop.at(x, y);
        if (top.a == 255) continue;
        int sx = pr.x - area.x + x, sy = pr.y - area.y + y;
        if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
        // The same pixel in the window's own coordinates; a popover may reach beyond the window,
        // where opaque black is the base.
        int wx = pr.x - win.x + x, wy = pr.y - win.y + y;
        Pixel base = (wx >= 0 && wy >= 0 && wx < under.width && wy < under.height) ? under.at(wx, wy) : Pixel{0, 0, 0, 255};
        auto mix = [&](std::uint8_t t, std::uint8_t b) {
          // Blend with straight alpha: t 200 at alpha 128 over b 100 gives (25600 + 12700) / 255 =
          // 150.
          return static_cast<std::uint8_t>((t * top.a + b * (255 - top.a)) / 255);
        };
        shot.pixels[static_cast<std::size_t>(sy) * shot.width + sx] = {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), 255};
      }
  }
  std::string path = screenshotDir() + "/" + name_ + "-" + suffix + ".png";
  EXPECT_TRUE(savePng(shot, path)) << "screenshot " << path;
  return path;
}

}  // namespace tv::test::ui
