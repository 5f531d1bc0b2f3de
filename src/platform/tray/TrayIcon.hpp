// The tray item's icons: the icon folder handed to hosts, and the pixmap fallback drawn from our SVG.
//
// Hosts look `IconName` up in `IconThemePath` first (a folder holding hicolor/…). That folder is:
//  - the build tree's copy (<build>/data/icons) when the running program lies inside the build tree,
//    so tests and a developer's run find the icons without installing;
//  - otherwise the installed folder found from the program's own location (<bindir>/../share/icons
//    for the configured install layout), so a relocated install still points at its own icons;
//  - the configured install folder when the program's location cannot be read.
// The build configures these paths into the library (data/ copies the icons into the build tree).
#pragma once

#include <string>

#include "platform/tray/DBusCall.hpp"

namespace tv::tray {

// The application id, which names the desktop entry and the icons.
inline constexpr const char* kAppId = "app.quorvane.tarvolind";
// The monochrome aeroplane the tray shows (hosts recolour symbolic icons to the panel's text colour).
inline constexpr const char* kTrayIconName = "app.quorvane.tarvolind-symbolic";

// Where the paths are decided from: the running program and the build's configured folders.
struct IconDirRule {
  std::string exe;             // the running program's absolute path; empty when unknown
  std::string buildDir;        // the build tree
  std::string buildIconDir;    // the icons' copy inside it
  std::string relFromBinDir;   // the installed icon folder, relative to the installed program's folder
  std::string installedDir;    // the configured installed icon folder
};

// The folder the rule above picks.
std::string iconThemeDirFor(const IconDirRule& rule);
// The rule with this build's paths and the running program (/proc/self/exe).
IconDirRule currentIconDirRule();
// The icon folder for this process.
std::string iconThemeDir();

// The application icon inside an icon folder (hicolor/scalable/apps/<id>.svg).
std::string appIconFile(const std::string& themeDir);
// The tray icon inside an icon folder (hicolor/symbolic/apps/<id>-symbolic.svg).
std::string trayIconFile(const std::string& themeDir);

// The SVG drawn at each of the usual panel sizes as `a(iiay)`: width, height and ARGB32 pixels in
// network byte order, as the item protocol wants. An unreadable file gives an empty array.
VariantRef renderPixmaps(const std::string& svgFile);

}  // namespace tv::tray
