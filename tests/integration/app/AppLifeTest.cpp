// Staying alive and quitting, with the tests' own tray watcher on the bus: the tray click toggles
// the panel; while a host shows the item, closing the main window leaves the application running,
// and a watcher that restarts gets the item again; "Avslutt", Ctrl+Q, or no host left end it; with
// no watcher at all, closing the main window ends it. A quit ends the application's objects: the
// item leaves the bus, the application is freed, and the next one in the process shows its own item.
// "Åpne Tarvolind" and the login window's closing present the main window, never the login window
// or the panel.
#include <functional>

#include <gtest/gtest.h>

#include "AppRun.hpp"
#include "FakeStatusWatcher.hpp"
#include "SASEngineTestPeer.hpp"
#include "app/MainWindow.hpp"
#include "app/MenuBarPanel.hpp"
#include "engine/web/LoginWindow.hpp"
#include "engine/web/SASEngine.hpp"
#include "platform/tray/StatusNotifierItem.hpp"
#include "ui/Harness.hpp"

namespace tv::test {
namespace {

namespace ui = tv::test::ui;
using namespace std::chrono_literals;

class AppLife : public AppRun {
protected:
  AppLife() {
    store.onboarded();
    options.hostGoneGraceSeconds = 1.5;
  }
  // Waits until the item is registered with the watcher and the application holds itself.
  bool trayUp(std::size_t registrations = 1) {
    return watcher.waitForRegistrations(registrations) && ui::waitFor([&] { return app->holdsForTray(); });
  }
  const std::string& service() { return app->trayItem()->serviceName(); }
  bool onTheBus(const std::string& name) {
    GVariant* r = callAndWait(watcher.connection(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name.c_str()));
    if (!r) return false;
    gboolean owned = FALSE;
    g_variant_get(r, "(b)", &owned);
    g_variant_unref(r);
    return owned;
  }
  // Drops the test's reference to the application; whether that was the last one.
  bool dropAndFreed() {
    GObject* object = G_OBJECT(app->gobj());
    g_object_add_weak_pointer(object, reinterpret_cast<gpointer*>(&object));
    app.reset();
    if (!object) return true;
    g_object_remove_weak_pointer(object, reinterpret_cast<gpointer*>(&object));
    return false;
  }

  FakeStatusWatcher watcher;
};

TEST_F(AppLife, TrayClickTogglesThePanelAndAWatcherThatRestartsGetsTheItemAgain) {
  store.watcher("Bangkok");
  watcher.start();
  auto out = run(
      [&] {
        ASSERT_TRUE(mainWindowUp());
        ASSERT_TRUE(trayUp());
        auto* panel = app->panel();
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->get_visible());
        ASSERT_TRUE(activateTray(watcher.connection(), service(), 1500, 12));
        ASSERT_TRUE(ui::waitFor([&] { return panel->get_mapped(); }));
        const ui::Rect at = ui::screenBounds(*panel);
        EXPECT_EQ(at.x, 1500 - 160);
        EXPECT_EQ(at.y, 12 + shell::kPanelGap);
        EXPECT_TRUE(std::string(panel->watcherLabel().get_text()).starts_with("1 overvåker"));
        EXPECT_FALSE(panel->get_transient_for());
        for (auto* w : app->get_windows()) EXPECT_NE(static_cast<Gtk::Window*>(panel), w) << "the panel is no app window";
        shootWindow(*panel, "panel");
        ASSERT_TRUE(activateTray(watcher.connection(), service(), 1500, 12));
        EXPECT_TRUE(ui::waitFor([&] { return !panel->get_visible(); })) << "a second click closes it";

        // The main window closed: the application stays, held for the tray.
        closeMainWindow();
        ui::spin(300ms);
        EXPECT_TRUE(app->holdsForTray());
        EXPECT_TRUE(app->get_windows().empty());

        // The panel restarts: the item registers again, and the hold outlasts the gap.
        watcher.stop();
        ui::spin(500ms);
        watcher.start();
        ASSERT_TRUE(watcher.waitForRegistrations(1)) << "registered with the new watcher";
        ui::spin(2s);  // longer than the grace
        EXPECT_TRUE(app->holdsForTray());
        ASSERT_TRUE(activateTray(watcher.connection(), service(), 1500, 12));
        EXPECT_TRUE(ui::waitFor([&] { return panel->get_visible(); }));

        // "Avslutt" in the item's menu ends it.
        EXPECT_TRUE(clickTrayMenu(watcher.connection(), service(), "Avslutt"));
      },
      false);
  EXPECT_TRUE(out.bodyRan);
  EXPECT_TRUE(out.endedByItself) << "\"Avslutt\" ends the application";
  EXPECT_FALSE(out.timedOut);
}

TEST_F(AppLife, WithoutAWatcherClosingTheMainWindowEndsTheApplication) {
  auto out = run(
      [&] {
        ASSERT_TRUE(mainWindowUp());
        ui::spin(300ms);
        EXPECT_FALSE(app->holdsForTray());
        closeMainWindow();
      },
      false, 30s);
  EXPECT_TRUE(out.bodyRan);
  EXPECT_TRUE(out.endedByItself);
  EXPECT_FALSE(out.timedOut);
}

TEST_F(AppLife, AHostThatStaysAwayEndsAnApplicationWithoutItsMainWindow) {
  watcher.start();
  auto out = run(
      [&] {
        ASSERT_TRUE(mainWindowUp());
        ASSERT_TRUE(trayUp());
        closeMainWindow();
        watcher.stop();  // and does not come back within the grace
      },
      false, 30s);
  EXPECT_TRUE(out.endedByItself);
  EXPECT_FALSE(out.timedOut);
}

TEST_F(AppLife, CtrlQQuitsAlsoWhileHeldForTheTray) {
  watcher.start();
  auto out = run(
      [&] {
        ASSERT_TRUE(mainWindowUp());
        ASSERT_TRUE(trayUp());
        focus(*app->mainWindow());
        ui::press("ctrl+q");
      },
      false, 30s);
  EXPECT_TRUE(out.endedByItself);
  EXPECT_FALSE(out.timedOut);
}

// Quitting with the main window open, each way a person can; each application after the first is
// a second one in the same process, whose item needs the path the one before it held.
TEST_F(AppLife, AQuitEndsTheApplicationAndTheNextOneInTheProcessShowsItsItem) {
  struct Way {
    const char* name;
    std::function<void()> quit;
  };
  const Way ways[] = {
      {"Ctrl+Q", [this] { focus(*app->mainWindow()); ui::press("ctrl+q"); }},
      {"Avslutt", [this] { EXPECT_TRUE(clickTrayMenu(watcher.connection(), service(), "Avslutt")); }},
  };
  watcher.start();
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    std::string name;
    const std::size_t registered = watcher.registrations().size();
    auto out = run(
        [&] {
          ASSERT_TRUE(mainWindowUp());
          ASSERT_TRUE(trayUp(registered + 1)) << "the item is exported and registered";
          name = service();
          ASSERT_TRUE(activateTray(watcher.connection(), name, 1500, 12)) << "it answers";
          way.quit();
        },
        false, 30s);
    EXPECT_TRUE(out.endedByItself);
    EXPECT_FALSE(out.timedOut);
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(ui::waitFor([&] { return !onTheBus(name); })) << "the item left the bus";
    EXPECT_TRUE(app->get_windows().empty()) << "no window holds the application";
    EXPECT_TRUE(dropAndFreed()) << "the application is freed";
  }
}

TEST_F(AppLife, OpenTarvolindMakesTheMainWindowAnewNeverTheLoginWindowOrThePanel) {
  watcher.start();
  auto out = run([&] {
    ASSERT_TRUE(mainWindowUp());
    ASSERT_TRUE(trayUp());
    LoginWindow& login = SASEngineTestPeer(SASEngine::shared()).hostWindow();
    EXPECT_FALSE(login.get_visible()) << "the engine's login window exists, hidden";

    // From the tray menu.
    closeMainWindow();
    ASSERT_TRUE(clickTrayMenu(watcher.connection(), service(), "Åpne Tarvolind"));
    ASSERT_TRUE(mainWindowUp());
    EXPECT_FALSE(login.get_visible());
    EXPECT_FALSE(app->panel()->get_visible());
    EXPECT_EQ(app->mainWindow()->root().shownSection(), SidebarSection::dashboard) << "a new window starts there";

    // From the panel's button.
    closeMainWindow();
    ASSERT_TRUE(activateTray(watcher.connection(), service(), 1500, 12));
    ASSERT_TRUE(ui::waitFor([&] { return app->panel()->get_mapped(); }));
    ui::settle(*app->panel(), 2);
    ui::click(app->panel()->openButton());
    ASSERT_TRUE(mainWindowUp());
    EXPECT_FALSE(app->panel()->get_visible());
    EXPECT_FALSE(login.get_visible());
  });
  EXPECT_FALSE(out.timedOut);
}

TEST_F(AppLife, ClosingTheLoginWindowPresentsTheMainWindow) {
  watcher.start();
  auto out = run([&] {
    ASSERT_TRUE(mainWindowUp());
    ASSERT_TRUE(trayUp());
    // The panel still open when the login window closes (it never had the keyboard, so nothing
    // closed it): the engine's own walk over the windows would bring the panel forward.
    ASSERT_TRUE(activateTray(watcher.connection(), service(), 1500, 12));
    ASSERT_TRUE(ui::waitFor([&] { return app->panel()->get_mapped(); }));
    app->login()->openLogin();
    LoginWindow& login = SASEngineTestPeer(SASEngine::shared()).hostWindow();
    ASSERT_TRUE(ui::waitFor([&] { return login.get_mapped(); }));
    focus(login);

    ASSERT_TRUE(ui::waitFor([&] { return login.doneButton().get_width() > 100; })) << "laid out";
    ui::settle(login, 3);
    ui::click(login.doneButton());
    ASSERT_TRUE(ui::waitFor([&] { return !login.get_visible(); }));
    EXPECT_TRUE(ui::waitFor([&] { return app->mainWindow()->is_active(); })) << "the main window comes forward";
    ui::spin(300ms);
    EXPECT_TRUE(app->mainWindow()->is_active());
    EXPECT_FALSE(app->panel()->is_active());
  });
  EXPECT_FALSE(out.timedOut);
}

}  // namespace
}  // namespace tv::test
