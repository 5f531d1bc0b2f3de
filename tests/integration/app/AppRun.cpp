// The application's runs: its loop, its windows driven through the X server, a second start.
#include "AppRun.hpp"

#include <glib.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdlib>

#include <glibmm/main.h>

#include "FakeStatusWatcher.hpp"
#include "app/MainWindow.hpp"
#include "platform/HostSettings.hpp"
#include "platform/tray/StatusNotifierItem.hpp"
#include "ui/Harness.hpp"
#include "ui/XDisplay.hpp"

namespace tv::test {

namespace ui = tv::test::ui;

namespace {

// Searches depth first, the widget itself before its children, and returns the first button with
// the CSS class "close", or null. The pointer is borrowed from the widget tree and is good only
// while that window lives.
Gtk::Button* findCloseButton(GtkWidget* w) {
  if (GTK_IS_BUTTON(w) && gtk_widget_has_css_class(w, "close")) return Glib::wrap(GTK_BUTTON(w));
  for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c)) {
    if (auto* b = findCloseButton(c)) return b;
  }
  return nullptr;
}

}  // namespace

// GDK_BACKEND must be set before the toolkit opens its display, so this belongs here and not in
// run(). The store, a member, is already seeded with its defaults when this body starts.
AppRun::AppRun() {
  if (!std::getenv("DISPLAY")) ADD_FAILURE() << "run inside tests/run-in-env";
  // Input and screenshots go through the X server: the toolkit must draw there too.
  setenv("GDK_BACKEND", "x11", 1);
  EXPECT_TRUE(site.start());
  site.applyEnv();
  HostSettings::reloadForTests();
}

// Drops the application while the site and the store still exist; members are destroyed after this
// body.
AppRun::~AppRun() { app.reset(); }

// The body runs inside the application's own loop, from an idle callback, so it can wait on the
// harness while windows, timers and bus calls go on. The callbacks refer to this method's locals,
// which is why both connections are cut before it returns.
AppRun::Outcome AppRun::run(const std::function<void()>& body, bool quitAfter, std::chrono::seconds limit) {
  app = app::TarvolindApp::create(options);
  Outcome out;
  bool quitByTest = false;
  auto act = app->signal_activate().connect(
      [&] {
        // A second start activates this instance again; the body must not run twice.
        if (out.bodyRan) return;
        out.bodyRan = true;
        Glib::signal_idle().connect_once([&] {
          body();
          if (quitAfter) {
            quitByTest = true;
            app->quit();
          }
        });
      },
      true);
  // Counts as a quit by the test, so a run that timed out never reports endedByItself.
  auto watchdog = Glib::signal_timeout().connect_seconds(
      [&] {
        out.timedOut = true;
        quitByTest = true;
        app->quit();
        return false;
      },
      static_cast<unsigned>(limit.count()));
  out.status = app->run(0, nullptr);
  watchdog.disconnect();
  act.disconnect();
  out.endedByItself = !quitByTest;
  return out;
}

bool AppRun::mainWindowUp() {
  auto* w = app->mainWindow();
  if (!ui::waitFor([&] { return app->mainWindow() && app->mainWindow()->get_mapped(); }, std::chrono::seconds(10)))
    return false;
  // Fetched again because the window may have been made during the wait, as after "Åpne
  // Tarvolind", when the first pointer can be null.
  w = app->mainWindow();
  ui::settle(*w, 3);
  return true;
}

// Once this succeeds mainWindow() is null, and window pointers taken earlier must not be used. A
// failed ASSERT leaves only this helper; the test body goes on.
void AppRun::closeMainWindow() {
  auto* w = app->mainWindow();
  ASSERT_TRUE(w);
  Gtk::Button* close = findCloseButton(GTK_WIDGET(w->gobj()));
  ASSERT_TRUE(close) << "the header bar's close button";
  ui::click(*close);
  ASSERT_TRUE(ui::waitFor([&] { return app->mainWindow() == nullptr; })) << "the main window closed";
}

// The window must be realized, since its surface is used without a check.
void AppRun::focus(Gtk::Window& w) {
  ui::XDisplay::focus(ui::XDisplay::windowOf(w.get_surface()->gobj()));
  EXPECT_TRUE(ui::waitFor([&] { return w.is_active(); }));
}

void AppRun::shootMain(const std::string& name) {
  ASSERT_TRUE(app->mainWindow());
  shootWindow(*app->mainWindow(), name);
}

void AppRun::shootWindow(Gtk::Window& w, const std::string& name) {
  ui::settle(w, 3);
  EXPECT_TRUE(ui::savePng(ui::render(w), ui::screenshotDir() + "/app-" + name + ".png"));
}

// Waits by running the loop, not by blocking: the new process hands its activation to this one,
// which has to answer before the other can end.
int AppRun::startSecondInstance() {
  const std::string binary = std::string(TV_BINARY_DIR) + "/src/app/tarvolind";
  char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
  GPid pid = 0;
  GError* err = nullptr;
  if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, &err)) {
    ADD_FAILURE() << "cannot start " << binary << ": " << (err ? err->message : "");
    g_clear_error(&err);
    return -1;
  }
  int status = -1;
  bool ended = false;
  struct Watch {
    int* status;
    bool* ended;
  } watch{&status, &ended};
  // Needs the spawn flag that leaves the child unreaped. A clean exit gives 0, exit code 3 gives
  // 3, and death by a signal gives 128.
  g_child_watch_add(
      pid,
      [](GPid p, gint st, gpointer data) {
        auto* w = static_cast<Watch*>(data);
        *w->status = g_spawn_check_wait_status(st, nullptr) ? 0 : (WIFEXITED(st) ? WEXITSTATUS(st) : 128);
        *w->ended = true;
        g_spawn_close_pid(p);
      },
      &watch);
  if (!ui::waitFor([&] { return ended; }, std::chrono::seconds(20))) {
    kill(pid, SIGKILL);
    // Gives the callback time to reap the killed child while the locals it writes to still exist.
    ui::waitFor([&] { return ended; }, std::chrono::seconds(5));
    return -1;
  }
  return status;
}

namespace {

// The layout is a revision followed by the root entry, and an entry is its id, its properties and
// its children, each child boxed in a variant. Only the root's direct children are searched. The
// first match wins, entries without a label, such as separators, are passed over, and -1 means
// none.
int menuEntryId(GVariant* layout, const std::string& label) {
  GVariant* root = g_variant_get_child_value(layout, 1);
  GVariant* children = g_variant_get_child_value(root, 2);
  int found = -1;
  for (gsize i = 0; i < g_variant_n_children(children) && found < 0; ++i) {
    GVariant* boxed = g_variant_get_child_value(children, i);
    GVariant* child = g_variant_get_variant(boxed);
    gint32 id = 0;
    g_variant_get_child(child, 0, "i", &id);
    GVariant* props = g_variant_get_child_value(child, 1);
    const char* text = nullptr;
    if (g_variant_lookup(props, "label", "&s", &text) && label == text) found = id;
    g_variant_unref(props);
    g_variant_unref(child);
    g_variant_unref(boxed);
  }
  g_variant_unref(children);
  g_variant_unref(root);
  return found;
}

}  // namespace

bool clickTrayMenu(GDBusConnection* host, const std::string& service, const std::string& label) {
  std::string error;
  // Asks from the root (0) through all levels (-1); the empty name list requests every property.
  GVariant* layout = callAndWait(host, service, tray::StatusNotifierItem::kMenuPath, "com.canonical.dbusmenu",
                                 "GetLayout", g_variant_new("(ii@as)", 0, -1, g_variant_new_strv(nullptr, 0)), &error);
  if (!layout) {
    ADD_FAILURE() << error;
    return false;
  }
  const int id = menuEntryId(layout, label);
  g_variant_unref(layout);
  // A missing label returns false without a recorded failure, unlike a failed call, so the caller
  // has to check the result.
  if (id < 0) return false;
  GVariant* r = callAndWait(host, service, tray::StatusNotifierItem::kMenuPath, "com.canonical.dbusmenu", "Event",
                            g_variant_new("(isvu)", id, "clicked", g_variant_new_int32(0), 0u), &error);
  if (!r) {
    ADD_FAILURE() << error;
    return false;
  }
  g_variant_unref(r);
  return true;
}

// The coordinates decide where the panel opens: AppLifeTest clicks at x 1500 and expects its left
// edge at 1340.
bool activateTray(GDBusConnection* host, const std::string& service, int x, int y) {
  std::string error;
  GVariant* r = callAndWait(host, service, tray::StatusNotifierItem::kObjectPath, "org.kde.StatusNotifierItem",
                            "Activate", g_variant_new("(ii)", x, y), &error);
  if (!r) {
    ADD_FAILURE() << error;
    return false;
  }
  g_variant_unref(r);
  return true;
}

}  // namespace tv::test
