// The icon folder rule and the pixmap drawing (gdk-pixbuf, whose SVG loader is librsvg).
#include "platform/tray/TrayIcon.hpp"

#include <array>
#include <vector>

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace tv::tray {

namespace {

// Panel sizes from the smallest tray slot to a high-density one; hosts scale the nearest.
constexpr std::array<int, 5> kPixmapSizes{16, 22, 32, 48, 64};

std::string joinPath(const std::string& a, const std::string& b) {
  // The path is allocated by GLib, so it is copied into the string and freed here.
  char* p = g_build_filename(a.c_str(), b.c_str(), nullptr);
  std::string out = p;
  g_free(p);
  return out;
}

// Compares text only, with no links resolved. The character after the prefix must be a separator:
// for the folder /b/out, /b/out/app is inside, while /b/out2/app and /b/out itself are not.
bool inside(const std::string& path, const std::string& dir) {
  if (dir.empty() || path.size() <= dir.size() || path.compare(0, dir.size(), dir) != 0) return false;
  return dir.back() == '/' || path[dir.size()] == '/';
}

// One drawn size as (iiay); none when the file cannot be drawn.
GVariant* pixmapAt(const std::string& svgFile, int size) {
  GError* err = nullptr;
  // The size is a box that keeps the drawing's proportions, so a side may come out shorter; the
  // real width and height are read back below.
  GdkPixbuf* pb = gdk_pixbuf_new_from_file_at_size(svgFile.c_str(), size, size, &err);
  takeError(err);
  if (!pb) return nullptr;
  const int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
  // Rows may be padded, so the stride, not width times channels, leads to the next row.
  const int stride = gdk_pixbuf_get_rowstride(pb), channels = gdk_pixbuf_get_n_channels(pb);
  const bool alpha = gdk_pixbuf_get_has_alpha(pb);
  const guchar* src = gdk_pixbuf_read_pixels(pb);
  std::vector<guchar> argb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::size_t o = 0;
  for (int y = 0; y < h; ++y) {
    const guchar* row = src + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      const guchar* px = row + static_cast<std::ptrdiff_t>(x) * channels;
      // Alpha moves to the front: red 10, green 20, blue 30, alpha 255 is written as 255, 10, 20,
      // 30. Without an alpha channel the pixel counts as opaque.
      argb[o++] = alpha ? px[3] : 0xff;
      argb[o++] = px[0];
      argb[o++] = px[1];
      argb[o++] = px[2];
    }
  }
  g_object_unref(pb);
  // Copies the bytes, so the vector may end with this function.
  GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1);
  return g_variant_new("(ii@ay)", w, h, bytes);
}

}  // namespace

std::string iconThemeDirFor(const IconDirRule& rule) {
  // Tested first, so a program run from the build tree never gets a path computed for the
  // installed layout.
  if (inside(rule.exe, rule.buildDir)) return rule.buildIconDir;
  if (rule.exe.empty() || rule.relFromBinDir.empty()) return rule.installedDir;
  char* bindir = g_path_get_dirname(rule.exe.c_str());
  // Resolves ".." as text, whether or not the folder exists: /opt/t/bin with ../share/icons gives
  // /opt/t/share/icons.
  char* dir = g_canonicalize_filename(rule.relFromBinDir.c_str(), bindir);
  std::string out = dir;
  g_free(dir);
  g_free(bindir);
  return out;
}

IconDirRule currentIconDirRule() {
  IconDirRule rule{"", TV_BUILD_DIR, TV_BUILD_ICON_DIR, TV_ICON_DIR_FROM_BINDIR, TV_INSTALLED_ICON_DIR};
  // If the link cannot be read, exe stays empty and iconThemeDirFor() falls back to the configured
  // folder.
  if (char* exe = g_file_read_link("/proc/self/exe", nullptr)) {
    rule.exe = exe;
    g_free(exe);
  }
  return rule;
}

std::string iconThemeDir() { return iconThemeDirFor(currentIconDirRule()); }

std::string appIconFile(const std::string& themeDir) {
  return joinPath(themeDir, std::string("hicolor/scalable/apps/") + kAppId + ".svg");
}

std::string trayIconFile(const std::string& themeDir) {
  return joinPath(themeDir, std::string("hicolor/symbolic/apps/") + kTrayIconName + ".svg");
}

VariantRef renderPixmaps(const std::string& svgFile) {
  GVariantBuilder b;
  g_variant_builder_init(&b, G_VARIANT_TYPE("a(iiay)"));
  for (int size : kPixmapSizes) {
    if (GVariant* one = pixmapAt(svgFile, size)) {
      g_variant_builder_add_value(&b, one);
    } else {
      // Each size is drawn from the same file, so the first failure ends the loop; sizes already
      // added are kept.
      break;
    }
  }
  // The builder was given its type up front, so it can end with no elements; the floating result
  // is sunk on adoption.
  return VariantRef::adopt(g_variant_builder_end(&b));
}

}  // namespace tv::tray
