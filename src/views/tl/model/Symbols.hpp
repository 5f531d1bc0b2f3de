// Our own symbolic icons and the symbol names the views ask for ("chevron.right", "scope"):
// every symbol a view shows maps to one icon of the GResource.
#pragma once

#include <span>
#include <string_view>

namespace tv::TL {

struct Symbol {
  const char* symbolName;  // the name views use ("gauge.with.needle"); for the steppers' own buttons, "plus"/"minus"
  const char* iconName;    // the icon theme name of our drawing ("tl-gauge-symbolic")
};

// Every symbol of the views, each with its icon.
std::span<const Symbol> symbols();

// The icon theme name for a symbol name; empty for a name no view uses.
std::string_view iconFor(std::string_view symbolName);

// The application's own icon (full colour, in the GResource's apps folder).
inline constexpr const char* appIconName = "app.quorvane.tarvolind";

}  // namespace tv::TL
