// The class follows GtkSettings:gtk-enable-animations and the list of toplevels.
#include "platform/ui/ReduceMotion.hpp"

#include <gtk/gtk.h>
#include <gtkmm/root.h>
#include <gtkmm/widget.h>

namespace tv::ui::ReduceMotion {

namespace {

// Keeps one CSS class on the toplevels in step with GTK's animation setting. install() connects
// two handlers: a changed setting re-marks every toplevel through markAll(), a changed window list
// marks just the added ones. onFor() reads the class, not the setting, so it depends on install()
// having run.
void mark(GtkWidget* w, bool reduce) {
  if (reduce) {
    gtk_widget_add_css_class(w, cssClass);
  } else {
    gtk_widget_remove_css_class(w, cssClass);
  }
}

void markAll() {
  bool reduce = on();
  GListModel* tops = gtk_window_get_toplevels();
  guint n = g_list_model_get_n_items(tops);
  for (guint i = 0; i < n; ++i) {
    auto* w = static_cast<GtkWidget*>(g_list_model_get_item(tops, i));
    mark(w, reduce);
    // g_list_model_get_item() returns a new reference, which must be released here.
    g_object_unref(w);
  }
}

}  // namespace

void install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  g_signal_connect(gtk_settings_get_default(), "notify::gtk-enable-animations",
                   G_CALLBACK(+[](GObject*, GParamSpec*, gpointer) { markAll(); }), nullptr);
  g_signal_connect(gtk_window_get_toplevels(), "items-changed",
                   G_CALLBACK(+[](GListModel* tops, guint pos, guint, guint added, gpointer) {
                     bool reduce = on();
                     // With pos 2 and added 1 just index 2 is marked; a pure removal has added 0
                     // and marks nothing.
                     for (guint i = pos; i < pos + added; ++i) {
                       auto* w = static_cast<GtkWidget*>(g_list_model_get_item(tops, i));
                       mark(w, reduce);
                       g_object_unref(w);
                     }
                   }),
                   nullptr);
  // The handlers report later changes only, so windows that already exist are marked here.
  markAll();
}

bool on() {
  gboolean enabled = TRUE;
  g_object_get(gtk_settings_get_default(), "gtk-enable-animations", &enabled, nullptr);
  return !enabled;
}

bool onFor(const Gtk::Widget& w) {
  GtkRoot* root = gtk_widget_get_root(const_cast<GtkWidget*>(w.gobj()));
  // A widget outside any toplevel has no root and gives false.
  return root && gtk_widget_has_css_class(GTK_WIDGET(root), cssClass);
}

void set(bool reduce) { g_object_set(gtk_settings_get_default(), "gtk-enable-animations", !reduce, nullptr); }

}  // namespace tv::ui::ReduceMotion
