// Start-up, waiting on the main loop, scene windows and the appearance switches of the harness.
#include "ui/Harness.hpp"

#include <gtk/gtk.h>

#include <cstdlib>

#include "platform/ui/Appearance.hpp"
#include "platform/ui/ReduceMotion.hpp"
#include "platform/ui/Toolkit.hpp"
#include "ui/XDisplay.hpp"
#include "views/tl/Theme.hpp"

namespace tv::test::ui {

namespace {
constexpr int kOrigin = 200;
}

void startUi() {
  static bool started = false;
  if (started) return;
  if (!std::getenv("DISPLAY")) {
    ADD_FAILURE() << "no X display: run the scenes under tests/run-in-env";
    return;
  }
  // Input and screen capture go through the X server: the toolkit must draw there too.
  setenv("GDK_BACKEND", "x11", 1);
  tv::ui::startToolkit();
  tv::ui::Theme::install();
  started = true;
}

void SceneTest::SetUp() {
  startUi();
  useReduceMotion(false);
  useDark(false);
}

bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
  return true;
}

void spin(std::chrono::milliseconds d) {
  waitFor([] { return false; }, d);
}

void settle(Gtk::Widget& w, int frames) {
  GtkWidget* native = GTK_WIDGET(gtk_widget_get_native(w.gobj()));
  if (!native || !gtk_widget_get_mapped(native)) {
    spin(50ms);
    return;
  }
  GdkFrameClock* clock = gtk_widget_get_frame_clock(native);
  for (int i = 0; clock && i < frames; ++i) {
    // The clock ticks only while something asks for a frame: ask for each one.
    gint64 before = gdk_frame_clock_get_frame_counter(clock);
    gtk_widget_queue_draw(native);
    if (!waitFor([&] { return gdk_frame_clock_get_frame_counter(clock) > before; }, 2s)) break;
  }
  spin(10ms);
}

Scene::Scene(std::string name, int width, int height) : name_(std::move(name)) {
  window_.set_decorated(false);
  window_.set_default_size(width, height);
  window_.set_title("Tarvolind – " + name_);
}

Scene::~Scene() {
  window_.unset_child();
  window_.hide();
  spin(20ms);
}

void Scene::setContent(Gtk::Widget& content) { window_.set_child(content); }

void Scene::show() {
  window_.present();
  ASSERT_TRUE(waitFor([&] { return window_.get_mapped(); })) << "window of scene " << name_ << " not mapped";
  // No window manager runs on the test display: place the window away from the screen's edges (so
  // its popovers fit on the screen) and give it the keyboard ourselves.
  auto xid = XDisplay::windowOf(window_.get_surface()->gobj());
  XDisplay::move(xid, kOrigin, kOrigin);
  waitFor([&] { return screenBounds(window_).x == kOrigin; }, 1s);
  XDisplay::focus(xid);
  EXPECT_TRUE(waitFor([&] { return window_.is_active(); })) << "scene " << name_ << " did not get the focus";
  settle(window_, 3);
}

void useDark(bool dark) {
  if (tv::ui::Appearance::dark() == dark) return;
  tv::ui::Appearance::setColorScheme(dark ? tv::ui::ColorScheme::dark : tv::ui::ColorScheme::light);
  waitFor([&] { return tv::ui::Appearance::dark() == dark; });
  spin(50ms);
  GListModel* tops = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(tops); ++i) {
    auto* w = static_cast<GtkWidget*>(g_list_model_get_item(tops, i));
    if (gtk_widget_get_mapped(w)) settle(*Glib::wrap(w), 2);
    g_object_unref(w);
  }
}

void useReduceMotion(bool on) {
  tv::ui::ReduceMotion::set(on);
  spin(20ms);
}

}  // namespace tv::test::ui
