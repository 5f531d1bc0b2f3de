// Screenshots of the tests' windows, saved under the build folder for people to look at.
#pragma once

#include <string>

#include <gtk/gtk.h>

namespace tv::test {

// Renders `window` as it is on screen to <build>/screenshots/<name>.png; the path, or "" on failure.
std::string saveScreenshot(GtkWidget* window, const std::string& name);

}  // namespace tv::test
