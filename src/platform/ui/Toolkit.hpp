// Starting the toolkit once: GTK, the gtkmm wrappers, libadwaita and the reduce-motion marking.
#pragma once

namespace tv::ui {

// Idempotent. The application calls it from its startup handler (after GTK is up); UI tests call it
// before building a scene.
void startToolkit();

}  // namespace tv::ui
