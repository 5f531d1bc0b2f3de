// One CSS provider at application priority holds the palette definitions followed by the
// stylesheet from the GResource; it is reloaded when the style switches between light and dark.
#include "views/tl/Theme.hpp"

#include <gdkmm/display.h>
#include <giomm/resource.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/icontheme.h>
#include <gtkmm/stylecontext.h>

#include "platform/ui/Appearance.hpp"

// Puts the stylesheet and icons on the default display and resolves tints for the style in use.
// install must run once the display exists; it registers the resource first, as both the icon path
// and the stylesheet are read from it. After that, each appearance change runs load again, which
// rebuilds the CSS from the current scheme.
extern "C" void tv_ui_register_resource(void);

namespace tv::ui::Theme {

namespace {

constexpr const char* kStylesheet = "/app/quorvane/tarvolind/ui/style.css";

// Null until install creates it, which is also how install knows it has already run.
Glib::RefPtr<Gtk::CssProvider>& provider() {
  static Glib::RefPtr<Gtk::CssProvider> p;
  return p;
}

std::string stylesheet() {
  // Read from the resource once, on the first load; later style switches reuse the text and only
  // the palette in front of it changes.
  static std::string text = [] {
    gsize size = 0;
    auto bytes = Gio::Resource::lookup_data_global(kStylesheet);
    const void* data = bytes->get_data(size);
    return std::string(static_cast<const char*>(data), size);
  }();
  return text;
}

void load() { provider()->load_from_data(TL::paletteCss(scheme()) + stylesheet()); }

}  // namespace

void install() {
  if (provider()) return;
  tv_ui_register_resource();
  auto display = Gdk::Display::get_default();
  Gtk::IconTheme::get_for_display(display)->add_resource_path(iconPath);
  provider() = Gtk::CssProvider::create();
  // Connected before the first load, so that parsing errors in that load are logged too.
  provider()->signal_parsing_error().connect([](const Glib::RefPtr<const Gtk::CssSection>& section, const Glib::Error& e) {
    g_warning("stylesheet %s: %s", section->to_string().c_str(), e.what());
  });
  load();
  Gtk::StyleContext::add_provider_for_display(display, provider(), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  Appearance::signalChanged().connect(&load);
}

TL::Scheme scheme() { return Appearance::dark() ? TL::Scheme::dark : TL::Scheme::light; }

TL::Rgba resolve(TL::Tint tint) { return tint.resolve(scheme()); }

}  // namespace tv::ui::Theme
