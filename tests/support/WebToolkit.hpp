// startWebToolkit(): brings up GTK and the gtkmm wrappers once, as the application does at start-up,
// before a test makes an engine (its login window is a GTK window).
#pragma once

#include <gtk/gtk.h>
#include <gtkmm/init.h>

namespace tv::test {

inline void startWebToolkit() {
  static const bool started = [] {
    if (!gtk_is_initialized()) gtk_init();
    Gtk::init_gtkmm_internals();
    return true;
  }();
  (void)started;
}

}  // namespace tv::test
