// Screenshots of the tests' windows through the widget's paintable and the window's own renderer.
#include "Screenshot.hpp"

#include <glib/gstdio.h>

namespace tv::test {

std::string saveScreenshot(GtkWidget* window, const std::string& name) {
  const int w = gtk_widget_get_width(window);
  const int h = gtk_widget_get_height(window);
  GskRenderer* renderer = gtk_native_get_renderer(GTK_NATIVE(window));
  // A window that has not been laid out has no size, and one without a renderer cannot be drawn.
  // Leaving here comes before anything is allocated, so nothing has to be released.
  if (w <= 0 || h <= 0 || !renderer) return "";
  GdkPaintable* paintable = gtk_widget_paintable_new(window);
  GtkSnapshot* snapshot = gtk_snapshot_new();
  gdk_paintable_snapshot(paintable, snapshot, w, h);
  // This call frees the snapshot as well, so only the paintable is left to release. The node is
  // null when the window drew nothing.
  GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
  g_object_unref(paintable);
  if (!node) return "";
  graphene_rect_t area = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(w), static_cast<float>(h));
  GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &area);
  gsk_render_node_unref(node);
  const std::string dir = std::string(TV_BINARY_DIR) + "/screenshots";
  g_mkdir_with_parents(dir.c_str(), 0755);
  const std::string path = dir + "/" + name + ".png";
  // The folder's creation is not checked above; if it failed, saving fails here and the result is
  // "".
  const bool saved = texture && gdk_texture_save_to_png(texture, path.c_str());
  if (texture) g_object_unref(texture);
  return saved ? path : "";
}

}  // namespace tv::test
