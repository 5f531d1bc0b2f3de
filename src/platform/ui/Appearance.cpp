// One handler on the style manager's "dark" property feeds the signal every view listens to.
#include "platform/ui/Appearance.hpp"

#include <adwaita.h>

namespace tv::ui {

namespace {

// Wraps the process-wide style manager and passes its "dark" notifications to one static signal.
// The handler is connected once, on the first dark() or setColorScheme(); signalChanged() alone
// does not connect it, so a listener relies on one of those having run.
AdwStyleManager* manager() {
  static AdwStyleManager* m = [] {
    AdwStyleManager* sm = adw_style_manager_get_default();
    g_signal_connect(sm, "notify::dark", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer) {
                       Appearance::signalChanged().emit();
                     }),
                     nullptr);
    return sm;
  }();
  return m;
}

}  // namespace

bool Appearance::dark() { return adw_style_manager_get_dark(manager()); }

void Appearance::setColorScheme(ColorScheme scheme) {
  // followDesktop matches neither test and keeps the default, which leaves the choice to the
  // desktop's preference.
  AdwColorScheme s = ADW_COLOR_SCHEME_DEFAULT;
  if (scheme == ColorScheme::light) s = ADW_COLOR_SCHEME_FORCE_LIGHT;
  if (scheme == ColorScheme::dark) s = ADW_COLOR_SCHEME_FORCE_DARK;
  adw_style_manager_set_color_scheme(manager(), s);
}

sigc::signal<void()>& Appearance::signalChanged() {
  static sigc::signal<void()> changed;
  return changed;
}

}  // namespace tv::ui
