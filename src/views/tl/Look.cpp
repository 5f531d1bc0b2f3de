// Per-widget CSS lives in a provider kept on the widget itself, so it ends with the widget.
#include "views/tl/Look.hpp"

#include <gtkmm/cssprovider.h>
#include <gtkmm/stylecontext.h>

#include "platform/NumText.hpp"
#include "views/tl/model/Symbols.hpp"

namespace tv::ui {

namespace {
// Applies the shared look to single widgets, through CSS classes where the rule is common and
// through setWidgetCss where a value differs per widget. The key below is how setWidgetCss finds
// the provider it attached earlier, so repeated calls reload one provider instead of stacking new
// ones.
constexpr const char* kProviderKey = "tl-widget-css";
}

void tlCard(Gtk::Widget& w) { w.add_css_class("tl-card"); }

void tlPage(Gtk::ScrolledWindow& page) {
  page.add_css_class("tl-page");
  page.set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::AUTOMATIC);
  // A GTK window never gets smaller than its content's size: the page must not pass its width up.
  page.set_propagate_natural_width(false);
}

void tlInset(Gtk::Widget& w, double radius) {
  w.add_css_class("tl-inset");
  setWidgetCss(w, "border-radius: " + num::toText(radius) + "px;");
}

void setWidgetCss(Gtk::Widget& w, const std::string& declarations) {
  auto* p = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(w.gobj()), kProviderKey));
  if (!p) {
    p = gtk_css_provider_new();
    // One step above the priority of the display-wide stylesheet, so a widget's own rules win over
    // it. The reference from gtk_css_provider_new passes to the widget's data, which releases it
    // through g_object_unref.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_style_context_add_provider(gtk_widget_get_style_context(w.gobj()), GTK_STYLE_PROVIDER(p),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_object_set_data_full(G_OBJECT(w.gobj()), kProviderKey, p, g_object_unref);
  }
  // Loading replaces the provider's whole content, so each call must pass all the declarations the
  // widget needs.
  std::string css = "* { " + declarations + " }";
  gtk_css_provider_load_from_data(p, css.c_str(), static_cast<gssize>(css.size()));
}

Gtk::Image* symbolImage(std::string_view symbolName, int pixels) {
  auto* img = Gtk::make_managed<Gtk::Image>();
  img->set_from_icon_name(std::string(TL::iconFor(symbolName)));
  img->set_pixel_size(pixels);
  return img;
}

Gdk::RGBA toGdk(TL::Rgba c) {
  Gdk::RGBA g;
  g.set_rgba(c.r, c.g, c.b, c.a);
  return g;
}

}  // namespace tv::ui
