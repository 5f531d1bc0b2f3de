// Reduce motion: the desktop's "gtk-enable-animations" off makes GTK's transitions instant, and
// one CSS class on every toplevel removes the effects of our own (a scale, a spin, a pulse).
#pragma once

namespace Gtk {
class Widget;
}

namespace tv::ui::ReduceMotion {

inline constexpr const char* cssClass = "tl-reduce-motion";

// Marks every toplevel, those that exist and those shown later, while animations are off, and
// follows the setting. startToolkit() calls it.
void install();

// Animations are off in the desktop's settings.
bool on();

// Whether `w` sits in a toplevel that carries the class (what custom-drawn effects check).
bool onFor(const Gtk::Widget& w);

// Switches the setting for this process (tests; otherwise the desktop's settings decide).
void set(bool reduce);

}  // namespace tv::ui::ReduceMotion
