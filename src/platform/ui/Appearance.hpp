// The desktop's light or dark style, through libadwaita's style manager: which palette the views
// draw with now, and a signal when it switches.
#pragma once

#include <sigc++/signal.h>

namespace tv::ui {

enum class ColorScheme { followDesktop, light, dark };

class Appearance {
public:
  // True while the dark style is in use.
  static bool dark();
  // The views follow the desktop unless told otherwise (tests force one of the two).
  static void setColorScheme(ColorScheme scheme);
  // Emitted once the style has switched between light and dark, after the toolkit's own restyle.
  static sigc::signal<void()>& signalChanged();
};

}  // namespace tv::ui
