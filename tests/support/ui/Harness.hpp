// The UI-test harness: a scene's widgets in a real window on the X display that tests/run-in-env
// starts, driven as a person would (XTest pointer and keys at points computed from the widgets'
// bounds), with screenshots for people to look at. Tests assert widget state first; the pictures
// come second.
//
//   class MyScene : public tv::test::ui::SceneTest {};
//
//   TEST_F(MyScene, TypingADate) {
//     namespace ui = tv::test::ui;
//     ui::Scene scene("date-entry", 420, 200);   // name of the scene: prefix of its screenshots
//     tv::ui::DateEntry entry;
//     scene.setContent(entry);
//     scene.show();                              // mapped, focused, drawn
//     ui::click(entry);                          // a real click in the middle of the entry
//     ui::press("ctrl+a");
//     ui::type("15.04.2026");
//     ui::press("Return");
//     EXPECT_EQ(entry.get_text(), "15.04.2026"); // state first
//     scene.shoot("typed");                      // build/screenshots/date-entry-typed.png
//   }
//
// Where a step cannot be typed or clicked, the test says so in a comment and uses the widget's API.
// A popover is a surface of its own, absent from shoot(): once it is open, shootScreen() reads the
// X root window around the scene's window and its popovers.
//
// The scenes' tests run one at a time (the display has one pointer and one keyboard): their CTest
// entries are serial. Nothing here touches the store; a scene that needs one makes a TempHome
// (tests/support/TempHome.hpp) before it opens the store, and fakes for the network.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtkmm/widget.h>
#include <gtkmm/window.h>

namespace tv::test::ui {

using namespace std::chrono_literals;

// ---- Start-up -------------------------------------------------------------------------------

// Starts GTK on X11, gtkmm, libadwaita and the shared look (stylesheet, palette, icons), once per
// process. Fails the current test when there is no display (run the program under tests/run-in-env).
void startUi();

// The fixture of every scene test: starts the UI and puts the light style and animations back, so
// each test begins alike whatever the one before it switched.
class SceneTest : public ::testing::Test {
protected:
  void SetUp() override;
};

// ---- Waiting --------------------------------------------------------------------------------

// Spins the main loop until `pred` holds; false after `timeout`.
bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 5s);
// Spins the main loop for `d`.
void spin(std::chrono::milliseconds d);
// Lets the widget's window lay out and draw `frames` more frames.
void settle(Gtk::Widget& w, int frames = 2);

// ---- Scenes ---------------------------------------------------------------------------------

class Scene {
public:
  // An undecorated toplevel of the given size; `name` prefixes its screenshots.
  Scene(std::string name, int width, int height);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Gtk::Window& window() { return window_; }
  const std::string& name() const { return name_; }
  // The widget the window shows (not owned; it must outlive the scene's window or be removed).
  void setContent(Gtk::Widget& content);
  // Presents the window and returns once it is mapped, holds the keyboard focus and is drawn.
  void show();

  // The window as GTK draws it, saved as <screenshots>/<name>-<suffix>.png; returns the path.
  std::string shoot(const std::string& suffix);
  // The screen around the window and every popover open in it, as the X server shows it.
  std::string shootScreen(const std::string& suffix);

private:
  std::string name_;
  Gtk::Window window_;
};

// ---- Input (XTest: real events from the X server) -------------------------------------------

// The pointer to a point of `w`: fractions of its bounds (0.5, 0.5 is its centre).
void moveTo(Gtk::Widget& w, double fx = 0.5, double fy = 0.5);
// The pointer to a point of the screen.
void moveToScreen(int x, int y);
// Moves to the point, presses and releases `button` (1 = primary), and lets the toolkit react.
void click(Gtk::Widget& w, double fx = 0.5, double fy = 0.5, int button = 1);
// Types text: each character as a key press with Shift where needed. Letters the keymap lacks
// (æ, ø, å, …) are put on a spare key first.
void type(const std::string& utf8);
// One key with modifiers, by X key names joined by "+": "Return", "Escape", "Up", "Tab",
// "ctrl+a", "shift+Tab".
void press(const std::string& keys);

// ---- Geometry and pixels --------------------------------------------------------------------

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};
// A widget's bounds on the X screen.
Rect screenBounds(Gtk::Widget& w);

struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
// Straight (not premultiplied) RGBA, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
  Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // The smallest rectangle holding every pixel for which `pred` holds; width 0 when none does.
  Rect extent(const std::function<bool(Pixel)>& pred) const;
};

// `w` as GTK draws it, at its own size (transparent where it paints nothing).
Image render(Gtk::Widget& w);
// A rectangle of the X screen.
Image grabScreen(Rect r);
// Writes a PNG; returns false when it cannot.
bool savePng(const Image& img, const std::string& path);
// The screenshots' folder (build/screenshots, or $TV_SCREENSHOT_DIR), created on first use.
std::string screenshotDir();

// ---- Appearance ------------------------------------------------------------------------------

// Forces the light or the dark style and waits until the windows are restyled and drawn.
void useDark(bool dark);
// Switches reduce motion (GTK's animation setting) for this process.
void useReduceMotion(bool on);

}  // namespace tv::test::ui
