// The application as a whole: start-up brings a pass through the registered engine to the fake
// website and reads the keychain once for everybody, and with the account and the cookie vault both
// stored, each start-up read finds its item; a second start presents the first instance's main
// window; the main window's pages as the user sees them.
#include <gtest/gtest.h>

#include <set>

#include <libsecret/secret.h>

#include "AppRun.hpp"
#include "FakeStatusWatcher.hpp"
#include "RunTask.hpp"
#include "app/MainWindow.hpp"
#include "app/MenuBarPanel.hpp"
#include "engine/LegContract.hpp"
#include "engine/Worker.hpp"
#include "engine/web/SASEngine.hpp"
#include "models/TLLog.hpp"
#include "platform/Sleep.hpp"
#include "platform/tray/StatusNotifierItem.hpp"
#include "support/Keychain.hpp"
#include "support/SecretItems.hpp"
#include "ui/Harness.hpp"
#include "views/settings/SettingsView.hpp"

namespace tv::test {
namespace {

namespace ui = tv::test::ui;
using namespace std::chrono_literals;

std::string day8(int offset) {
  std::string d = AppStore::day(offset);
  std::erase(d, '-');
  return d;
}

// The sleep suspends the task first, so the exception is thrown when the loop resumes it, with no
// caller left to catch it. The test's 100 ms spin leaves ample room for this 1 ms.
Task<void> failingTask() {
  co_await tv::sleep(std::chrono::milliseconds(1));
  throw std::runtime_error("probe of the task error log");
}

// Unlike AppLife, this fixture does not mark the store as onboarded. Tests that need the normal
// pages do so themselves, and the first-run test relies on it being unset.
class AppStart : public AppRun {};

// Watcher, site data and account are all put in place before run(), because the application's
// timer and its launch read begin during start-up.
TEST_F(AppStart, StartUpPassesThroughTheEngineToTheSiteAndReadsTheKeychainOnce) {
  store.onboarded();
  store.watcher("Bangkok", true, "OSL", "BKK", 2);
  site.setData(DataForm::Award, "OSL", "BKK", "", site.fixture("award-one-flight.json"));
  runTask(Keychain::save("eb-user", "eb-secret"));
  // Drops the copy held in this process, so the launch read has to fetch the account from the
  // keychain.
  Keychain::forgetCopyForTesting();

  auto out = run([&] {
    EXPECT_EQ(legEngine(), static_cast<LegEngine*>(&SASEngine::shared())) << "the engine is the worker's";
    EXPECT_TRUE(Worker::shared().timerRunning());
    EXPECT_TRUE(app->keychainRead().started());
    // The pass of the timer's first turn asks the site for the watcher's two days.
    std::set<std::string> asked;
    // The watcher covers two days, from day 30 to day 30 + 2 - 1 = 31. The set is rebuilt on every
    // turn from the requests so far and folds repeats of a date into one. The size must be exactly
    // 2, so a pass that also asked for a third date would end in the time-out.
    ASSERT_TRUE(ui::waitFor(
        [&] {
          asked.clear();
          for (const auto& r : site.requestsTo(site.hosts().site, "/booking/award/flights"))
            if (r.param("origin") == "OSL" && r.param("destination") == "BKK") asked.insert(*r.param("outboundDate"));
          return asked.size() == 2;
        },
        60s))
        << "legs asked: " << asked.size();
    EXPECT_TRUE(asked.count(AppStore::day(30)) && asked.count(AppStore::day(31)));

    // Two waiters of the one launch read both get the account.
    std::optional<Keychain::Account> first, second;
    // The pointers are parameters and not captures on purpose: the lambda object is gone after
    // this statement, while parameters live in the coroutine's frame until it ends. A capture
    // would dangle after the first suspension.
    auto a = spawn("waiter-1", [](app::KeychainLaunchRead* r, std::optional<Keychain::Account>* o) -> Task<void> {
      *o = co_await r->wait();
    }(&app->keychainRead(), &first));
    auto b = spawn("waiter-2", [](app::KeychainLaunchRead* r, std::optional<Keychain::Account>* o) -> Task<void> {
      *o = co_await r->wait();
    }(&app->keychainRead(), &second));
    // Both results have to arrive before they are dereferenced below; the tasks write to these
    // locals, which must outlive them.
    ASSERT_TRUE(ui::waitFor([&] { return first && second; }, 10s));
    EXPECT_EQ(first->user, "eb-user");
    EXPECT_EQ(second->password, "eb-secret");
    EXPECT_TRUE(app->keychainRead().done());

    // The settings page fills its account fields after that read.
    ASSERT_TRUE(mainWindowUp());
    auto& root = app->mainWindow()->root();
    ui::click(root.sidebar()->settingsButton());
    ASSERT_TRUE(ui::waitFor([&] { return root.shownSection() == SidebarSection::settings; }));
    // The cast gives null if the sidebar shows a different page, which the next line turns into a
    // failure.
    auto* settings = dynamic_cast<tv::ui::SettingsView*>(root.page());
    ASSERT_TRUE(settings);
    EXPECT_TRUE(ui::waitFor([&] { return settings->autoLogin().fields().user == "eb-user"; }));

    // Errors escaping a task go to the log file.
    spawn("probe", failingTask());
    ui::spin(100ms);
    EXPECT_NE(readFile(TLLog::path()).find("probe of the task error log"), std::string::npos);
  });
  EXPECT_TRUE(out.bodyRan);
  EXPECT_FALSE(out.timedOut);
  // Stands after run() and not in the body, so the test account is removed even when an ASSERT
  // leaves the body early.
  Keychain::forgetCopyForTesting();
  runTask(Keychain::clear());
}

// As the settings page and a sign-in leave the keyring: the account and the cookie vault both
// stored, and automatic login on. The launch read of the account and the vault's restore run side
// by side while the process has no connection to the keyring yet.
TEST_F(AppStart, AStartWithTheAccountAndTheCookieVaultStoredFindsBoth) {
  store.onboarded();
  AppStore::db().set("auto_login", "1");
  const std::string vault = R"([{"name":"vault_probe","value":"1","domain":".)" + site.hosts().siteDomain +
                            R"(","path":"/","secure":false}])";
  ASSERT_TRUE(runTask(Keychain::save("eb123456789", "eb-secret")));
  ASSERT_TRUE(runTask(Keychain::saveCookieData(vault)));
  Keychain::forgetCopyForTesting();
  secret_service_disconnect();  // as a new process starts

  auto out = run([&] {
    ASSERT_TRUE(ui::waitFor([&] { return app->keychainRead().done(); }, 20s)) << "the launch read ends";
    ASSERT_TRUE(Keychain::load());
    EXPECT_EQ(Keychain::load()->user, "eb123456789");
    EXPECT_TRUE(ui::waitFor(
        [] { return readFile(TLLog::path()).find("cookie-hvelv: la tilbake 1 SAS-cookies") != std::string::npos; },
        20s))
        << "the vault's restore found its item: " << readFile(TLLog::path());
  });
  EXPECT_TRUE(out.bodyRan);
  EXPECT_FALSE(out.timedOut);
  Keychain::forgetCopyForTesting();
  runTask(Keychain::clear());
  runTask(secrets::removeOthers(Keychain::cookieService, std::nullopt));
}

// One window is kept through all pages. The title serves as the sign that a click has taken
// effect, and each screenshot waits for it; otherwise a shot could still show the page before.
TEST_F(AppStart, MainWindowAtItsDefaultSizeWithEachPageAndItsTitle) {
  store.onboarded();
  const auto id = store.watcher("Bangkok");
  store.watcher("Tokyo", false, "CPH", "NRT");
  store.hit(id, 60);
  auto out = run([&] {
    ASSERT_TRUE(mainWindowUp());
    auto* w = app->mainWindow();
    // The window on screen, its frame included.
    EXPECT_EQ(w->get_surface()->get_width(), 1120);
    EXPECT_EQ(w->get_surface()->get_height(), 880);
    EXPECT_EQ(w->get_title(), "Dashboard");
    shootMain("dashboard");
    auto& side = *w->root().sidebar();
    struct Page {
      int row;
      const char* title;
      const char* shot;
    };
    // Row -1 stands for the settings button, which is reached apart from the numbered rows. Row 0
    // is the dashboard, already shown at the start and clicked again for the dark shot.
    for (const Page p : {Page{1, "Overvåkere", "watchers"}, Page{2, "Treff", "hits"}, Page{-1, "Innstillinger", "settings"}}) {
      if (p.row >= 0)
        ui::click(side.row(p.row));
      else
        ui::click(side.settingsButton());
      ASSERT_TRUE(ui::waitFor([&] { return w->get_title() == p.title; })) << p.title;
      shootMain(p.shot);
    }
    ui::useDark(true);
    ui::click(side.row(0));
    ASSERT_TRUE(ui::waitFor([&] { return w->get_title() == "Dashboard"; }));
    shootMain("dashboard-dark");
    ui::useDark(false);
  });
  EXPECT_FALSE(out.timedOut);
}

// The fresh store has no "onboarded" entry, and that alone brings up the onboarding.
TEST_F(AppStart, FirstRunShowsTheOnboardingWindowAtItsMinimum) {
  auto out = run([&] {
    ASSERT_TRUE(mainWindowUp());
    auto* w = app->mainWindow();
    EXPECT_TRUE(w->root().showsOnboarding());
    EXPECT_EQ(w->get_title(), "Tarvolind");
    int minW = 0, natW = 0, minH = 0, natH = 0, b = 0, c = 0;
    // An extent of -1 measures without a limit in the other direction. The natural sizes and the
    // two baselines are required outputs that the test ignores.
    w->root().measure(Gtk::Orientation::HORIZONTAL, -1, minW, natW, b, c);
    w->root().measure(Gtk::Orientation::VERTICAL, -1, minH, natH, b, c);
    EXPECT_EQ(minW, 880);
    EXPECT_EQ(minH, 600);
    shootMain("onboarding");
  });
  EXPECT_FALSE(out.timedOut);
}

// The watcher matters for the second half: without a tray host, closing the main window would end
// the application, and the later start would become a first instance of its own.
TEST_F(AppStart, ASecondStartPresentsTheFirstInstancesMainWindow) {
  FakeStatusWatcher watcher;
  watcher.start();
  auto out = run([&] {
    ASSERT_TRUE(mainWindowUp());
    // The hold must be in place before the window is closed further down.
    ASSERT_TRUE(ui::waitFor([&] { return app->holdsForTray(); }));
    app::MainWindow* first = app->mainWindow();
    // Status 0 means the second process handed over and ended; had it stayed up as an application
    // of its own, the helper would time out and return -1.
    EXPECT_EQ(startSecondInstance(), 0);
    ui::spin(200ms);
    EXPECT_EQ(app->mainWindow(), first) << "the open window is presented, no second one made";
    EXPECT_EQ(app->get_windows().size(), 1u);

    // From here on the old pointer is dead. The new window is checked by being mapped and by the
    // window count, not by comparing addresses, since a new window may get the old one's address.
    closeMainWindow();
    EXPECT_EQ(startSecondInstance(), 0);
    ASSERT_TRUE(mainWindowUp()) << "a closed main window is made anew";
    EXPECT_EQ(app->get_windows().size(), 1u);
  });
  EXPECT_FALSE(out.timedOut);
  EXPECT_TRUE(out.bodyRan);
}

}  // namespace
}  // namespace tv::test
