// The harness's own connection to the X server, for XTest input, focus and screen capture (the
// toolkit keeps its own connection; events we inject reach it through the server).
#pragma once

#include <cstdint>
#include <string>

typedef struct _GdkSurface GdkSurface;

namespace tv::test::ui::XDisplay {

// The X window of a toolkit surface.
unsigned long windowOf(GdkSurface* surface);
void focus(unsigned long window);
void move(unsigned long window, int x, int y);
void motion(int x, int y);
void button(int button, bool down);
// Makes sure a key carries the keysym; true when a spare key was remapped for it just now.
bool ensureKey(unsigned long sym);
// One key by keysym; Shift pressed around it when the keysym sits on the key's shifted level.
void keysym(unsigned long sym, bool withShift = false);
void modifier(const std::string& name, bool down);
// The keysym of an X key name ("Return", "a"); 0 when unknown.
unsigned long keysymOf(const std::string& name);
// Window origin on the root window.
void origin(unsigned long window, int& x, int& y);
// The root window's pixels in the rectangle as 32-bit BGRX words, row by row; false on failure.
bool grab(int x, int y, int w, int h, std::uint32_t* out);
void screenSize(int& w, int& h);

}  // namespace tv::test::ui::XDisplay
