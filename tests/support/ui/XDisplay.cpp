// Xlib and XTest, kept out of every other file of the harness (Xlib's macros clash with gtkmm).
#include "ui/XDisplay.hpp"

#include <gdk/x11/gdkx.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

namespace tv::test::ui::XDisplay {

namespace {

// Sends pointer, key and window requests over an Xlib connection of its own, opened on first use,
// and reads window positions and pixels back. The functions that send input or change a window end
// with XSync, so the server has handled the request on return, though the toolkit must still run
// its loop to see the events. For a symbol the keymap may lack, ensureKey() comes before keysym(),
// so the caller can let the toolkit reread the keymap in between.
Display* dpy() {
  // If the lambda throws, the static stays unset and the next call tries again.
  static Display* d = [] {
    Display* x = XOpenDisplay(nullptr);
    if (!x) throw std::runtime_error("cannot open the X display");
    int ev, err, major, minor;
    if (!XTestQueryExtension(x, &ev, &err, &major, &minor)) throw std::runtime_error("the X server lacks XTest");
    return x;
  }();
  return d;
}

void flush() { XSync(dpy(), False); }

// A keycode for a keysym, putting it on an unused key when the keymap lacks it.
KeyCode codeFor(KeySym sym) {
  static std::map<KeySym, KeyCode> remapped;
  // Symbols placed earlier are found here, so each takes only one spare key.
  if (auto it = remapped.find(sym); it != remapped.end()) return it->second;
  KeyCode kc = XKeysymToKeycode(dpy(), sym);
  if (kc) return kc;
  int lo = 0, hi = 0;
  XDisplayKeycodes(dpy(), &lo, &hi);
  int per = 0;
  KeySym* map = XGetKeyboardMapping(dpy(), static_cast<KeyCode>(lo), hi - lo + 1, &per);
  KeyCode spare = 0;
  for (int k = hi; k >= lo && !spare; --k) {
    bool empty = true;
    // A keycode has per entries in a row: with lo 8 and per 7, the second entry of key 10 is at 2
    // * 7 + 1 = 15.
    for (int i = 0; i < per; ++i) empty = empty && map[(k - lo) * per + i] == NoSymbol;
    bool taken = false;
    for (auto& [s, c] : remapped) taken = taken || c == k;
    if (empty && !taken) spare = static_cast<KeyCode>(k);
  }
  XFree(map);
  if (!spare) return 0;
  // The symbol fills every level, so it comes out whether or not Shift is held.
  std::vector<KeySym> syms(static_cast<std::size_t>(per), sym);
  XChangeKeyboardMapping(dpy(), spare, per, syms.data(), 1);
  flush();
  remapped[sym] = spare;
  return spare;
}

}  // namespace

unsigned long windowOf(GdkSurface* surface) { return gdk_x11_surface_get_xid(surface); }

void focus(unsigned long window) {
  XRaiseWindow(dpy(), window);
  XSetInputFocus(dpy(), window, RevertToParent, CurrentTime);
  flush();
}

void move(unsigned long window, int x, int y) {
  XMoveWindow(dpy(), window, x, y);
  flush();
}

void motion(int x, int y) {
  XTestFakeMotionEvent(dpy(), DefaultScreen(dpy()), x, y, CurrentTime);
  flush();
}

void button(int b, bool down) {
  XTestFakeButtonEvent(dpy(), static_cast<unsigned>(b), down ? True : False, CurrentTime);
  flush();
}

// False means that the symbol has a key already or that no key is free; in the second case
// keysym() throws.
bool ensureKey(unsigned long sym) {
  if (XKeysymToKeycode(dpy(), sym)) return false;
  return codeFor(sym) != 0;
}

void keysym(unsigned long sym, bool withShift) {
  KeyCode kc = codeFor(sym);
  if (!kc) throw std::runtime_error("no key for keysym");
  // Shift is added when only the second level holds the symbol, as for A on a key whose first
  // level is a.
  bool shift = withShift || (XkbKeycodeToKeysym(dpy(), kc, 0, 0) != sym && XkbKeycodeToKeysym(dpy(), kc, 0, 1) == sym);
  KeyCode shiftCode = XKeysymToKeycode(dpy(), XK_Shift_L);
  if (shift) XTestFakeKeyEvent(dpy(), shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(dpy(), kc, True, CurrentTime);
  XTestFakeKeyEvent(dpy(), kc, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(dpy(), shiftCode, False, CurrentTime);
  flush();
}

void modifier(const std::string& name, bool down) {
  // The name "ctrl" matches none of the tests below and keeps this value.
  KeySym sym = XK_Control_L;
  if (name == "shift") sym = XK_Shift_L;
  if (name == "alt") sym = XK_Alt_L;
  if (name == "super") sym = XK_Super_L;
  XTestFakeKeyEvent(dpy(), XKeysymToKeycode(dpy(), sym), down ? True : False, CurrentTime);
  flush();
}

unsigned long keysymOf(const std::string& name) {
  KeySym s = XStringToKeysym(name.c_str());
  return s == NoSymbol ? 0 : s;
}

void origin(unsigned long window, int& x, int& y) {
  Window child;
  XTranslateCoordinates(dpy(), window, DefaultRootWindow(dpy()), 0, 0, &x, &y, &child);
}

bool grab(int x, int y, int w, int h, std::uint32_t* out) {
  // X rejects a rectangle that leaves the screen, so the caller clips first; out must hold w * h
  // values.
  XImage* img = XGetImage(dpy(), DefaultRootWindow(dpy()), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                          AllPlanes, ZPixmap);
  if (!img) return false;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) out[row * w + col] = static_cast<std::uint32_t>(XGetPixel(img, col, row));
  XDestroyImage(img);
  return true;
}

void screenSize(int& w, int& h) {
  w = DisplayWidth(dpy(), DefaultScreen(dpy()));
  h = DisplayHeight(dpy(), DefaultScreen(dpy()));
}

}  // namespace tv::test::ui::XDisplay
