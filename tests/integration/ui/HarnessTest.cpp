// The harness itself: real clicks and keys reach the widgets, letters outside the keymap type, the
// bounds it computes are where the widgets are drawn, and both kinds of screenshot hold pixels.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/popover.h>

#include "ui/Harness.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;

// Drives the harness against live widgets: one test sends clicks, text and key presses to an entry
// and a button, then compares computed bounds and a rendered image with the window. The other
// opens a popover and reads it back from the screen. Both fill and show a scene before sending
// input, and wait on conditions because input takes effect through the main loop.
class Harness : public ui::SceneTest {};

TEST_F(Harness, ClicksAndKeysReachTheWidgets) {
  ui::Scene scene("harness", 360, 160);
  Gtk::Box box(Gtk::Orientation::VERTICAL, 12);
  box.set_margin(20);
  Gtk::Entry entry;
  Gtk::Button button("Trykk");
  int clicks = 0;
  button.signal_clicked().connect([&] { ++clicks; });
  box.append(entry);
  box.append(button);
  scene.setContent(box);
  scene.show();

  ui::click(entry);
  // The focus lands on the text widget inside the entry, not on the entry itself, so the check is
  // for a focused descendant. Keys typed before this holds could go elsewhere.
  ASSERT_TRUE(ui::waitFor([&] { return gtk_widget_has_focus(GTK_WIDGET(gtk_window_get_focus(scene.window().gobj()))) && gtk_widget_is_ancestor(gtk_window_get_focus(scene.window().gobj()), GTK_WIDGET(entry.gobj())); }));
  ui::type("Høstferie på Ærø, 12.03.");
  EXPECT_EQ(entry.get_text(), "Høstferie på Ærø, 12.03.");
  ui::press("ctrl+a");
  ui::press("BackSpace");
  EXPECT_EQ(entry.get_text(), "");

  ui::click(button);
  EXPECT_TRUE(ui::waitFor([&] { return clicks == 1; })) << "the click did not reach the button";

  ui::Rect r = ui::screenBounds(button);
  ui::Rect w = ui::screenBounds(scene.window());
  EXPECT_GE(r.x, w.x);
  EXPECT_LE(r.x + r.width, w.x + w.width);
  EXPECT_GT(r.width, 20);

  ui::Image img = ui::render(scene.window());
  EXPECT_EQ(img.width, scene.window().get_width());
  EXPECT_GT(img.extent([](ui::Pixel p) { return p.a == 255; }).width, 0);
  scene.shoot("window");
}

TEST_F(Harness, TheScreenShotHoldsAnOpenPopover) {
  ui::Scene scene("harness", 360, 120);
  Gtk::Box box;
  box.set_margin(20);
  Gtk::Button button("Åpne");
  Gtk::Popover pop;
  Gtk::Entry inside;
  inside.set_text("i popoveren");
  pop.set_child(inside);
  pop.set_parent(button);
  // set_parent ties the popover to the button by hand, so it must be unparented before the button
  // goes. Declared after the widgets, this guard is destroyed before them.
  struct Unparent {
    Gtk::Popover& p;
    ~Unparent() { p.unparent(); }
  } unparent{pop};
  button.signal_clicked().connect([&] { pop.popup(); });
  box.append(button);
  scene.setContent(box);
  scene.show();

  ui::click(button);
  ASSERT_TRUE(ui::waitFor([&] { return pop.get_mapped(); }));
  ui::settle(pop, 3);
  ui::Rect pr = ui::screenBounds(pop);
  EXPECT_GT(pr.height, 10);
  // The popover has a surface of its own, so its pixels are taken from the screen at its bounds,
  // not from a render of the window.
  ui::Image screen = ui::grabScreen(pr);
  ASSERT_EQ(screen.width, pr.width);
  // The popover draws something of its own where it stands on the screen.
  EXPECT_GT(screen.extent([](ui::Pixel p) { return p.r < 128; }).width, 0) << "no dark text pixels in the popover";
  scene.shootScreen("popover");

  ui::press("Escape");
  EXPECT_TRUE(ui::waitFor([&] { return !pop.get_mapped(); }));
}
