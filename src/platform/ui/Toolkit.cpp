// gtk_init is skipped where a Gtk::Application already ran it; libadwaita needs GTK first.
#include "platform/ui/Toolkit.hpp"

#include <adwaita.h>
#include <gtkmm/init.h>

#include "platform/ui/ReduceMotion.hpp"

namespace tv::ui {

void startToolkit() {
  static bool started = false;
  if (started) return;
  started = true;
  if (!gtk_is_initialized()) gtk_init();
  Gtk::init_gtkmm_internals();
  adw_init();
  ReduceMotion::install();
}

}  // namespace tv::ui
