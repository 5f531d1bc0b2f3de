// The root view in a scene: the onboarding gate and the start-up login check from a seeded store,
// the sidebar's badges, a page made anew for each selection by a click, the settings button, and
// the login warning card.
#include <gtest/gtest.h>

#include <gtkmm/listbox.h>

#include "StateWorker.hpp"
#include "AppStore.hpp"
#include "FakeLogin.hpp"
#include "app/RootView.hpp"
#include "views/onboarding/OnboardingView.hpp"
#include "engine/Worker.hpp"
#include "ui/Harness.hpp"

namespace tv::test {
namespace {

namespace ui = tv::test::ui;
using app::RootView;

// Puts a whole root view into a test window and checks which page, sidebar badges and warning card
// it shows for a given store and login status. The store is seeded before the root is built,
// because the onboarding flag and the enabled watchers decide what happens at the start. After
// that the tests act through clicks, through the login's signal, or by changing the database and
// reloading the state. The fixture's members outlive the scene and root that each test makes
// locally.
class RootViewScene : public ui::SceneTest {
protected:
  AppStore store;
  FakeLogin login;
  test::StateWorker worker;
  app::PageFactory pages = app::PageFactory::standard();
};

TEST_F(RootViewScene, OnboardingAloneUntilFinishedThenTheDashboardAndOneLoginCheck) {
  ui::Scene scene("root-onboarding", 1120, 860);
  RootView root(store.state(), worker, login, pages);
  scene.setContent(root);
  scene.show();
  ASSERT_TRUE(root.showsOnboarding());
  EXPECT_FALSE(root.sidebar());
  EXPECT_EQ(root.title(), "Tarvolind");
  int minW = 0, natW = 0, minH = 0, natH = 0, b1 = 0, b2 = 0;
  // A size of -1 asks for the minimum without a limit in the other direction. The baselines are
  // required by the call but not looked at.
  root.measure(Gtk::Orientation::HORIZONTAL, -1, minW, natW, b1, b2);
  root.measure(Gtk::Orientation::VERTICAL, -1, minH, natH, b1, b2);
  EXPECT_EQ(minW, 880);
  EXPECT_EQ(minH, 600);
  // Nothing can be waited for when nothing should happen, so the loop runs for a while to give an
  // unwanted check time to show.
  ui::spin(std::chrono::milliseconds(100));
  EXPECT_EQ(login.verifyCalls, 0) << "no login check while the onboarding shows";
  scene.shoot("first-run");

  auto* onboarding = dynamic_cast<tv::ui::OnboardingView*>(root.page());
  ASSERT_TRUE(onboarding);
  ui::click(onboarding->startButton());
  ASSERT_TRUE(ui::waitFor([&] { return !root.showsOnboarding(); }));
  // Finishing is written to the database, not just held in the view.
  EXPECT_TRUE(store.db().get("onboarded") == std::optional<std::string>("1"));
  ASSERT_TRUE(root.sidebar());
  EXPECT_EQ(root.shownSection(), SidebarSection::dashboard);
  EXPECT_EQ(root.title(), "Dashboard");
  ASSERT_TRUE(ui::waitFor([&] { return login.verifyCalls == 1; })) << "no enabled watcher: one login check";
  // The wait above ends at the first check; this extra time would let a second one show up.
  ui::spin(std::chrono::milliseconds(100));
  EXPECT_EQ(login.verifyCalls, 1);
  scene.shoot("after-onboarding");
}

TEST_F(RootViewScene, TheStartupCheckRunsOnlyWithoutAnEnabledWatcher) {
  struct Case {
    int enabled, paused;
    int checks;
  };
  // A single enabled watcher is enough to leave the check out, whatever the number of paused ones;
  // paused watchers alone count as none.
  for (const Case c : {Case{0, 0, 1}, Case{0, 2, 1}, Case{1, 0, 0}, Case{1, 2, 0}}) {
    AppStore seeded;
    seeded.onboarded();
    for (int i = 0; i < c.enabled; ++i) seeded.watcher("aktiv");
    for (int i = 0; i < c.paused; ++i) seeded.watcher("pauset", false);
    // `verifyCalls` only ever grows, so each case needs a login of its own.
    FakeLogin fresh;
    ui::Scene scene("root-check", 1120, 860);
    RootView root(seeded.state(), worker, fresh, pages);
    scene.setContent(root);
    scene.show();
    ui::spin(std::chrono::milliseconds(150));
    EXPECT_EQ(fresh.verifyCalls, c.checks) << c.enabled << " enabled, " << c.paused << " paused";
    // Takes the root out of the window while both still exist: the root is declared later and so
    // is destroyed first.
    scene.window().unset_child();
  }
}

TEST_F(RootViewScene, BadgesFromTheStoreFollowTheState) {
  store.onboarded();
  const auto a = store.watcher("Bangkok");
  store.watcher("Tokyo", false);
  // Five records follow, but the badge counts three: those found 30, 60 and 90 seconds ago. The
  // last argument differs in each record.
  store.hit(a, 30, false, "Bangkok", 0);
  store.hit(a, 60, false, "Bangkok", 1);
  store.hit(a, 90, false, "Bangkok", 2);
  store.hit(a, 40, true, "", 3);           // sold out: not new
  store.hit(a, 3 * 86400, false, "Bangkok", 4);  // found on an earlier day
  AppState& state = store.state();
  ui::Scene scene("root-badges", 1120, 860);
  RootView root(state, worker, login, pages);
  scene.setContent(root);
  scene.show();
  auto& side = *root.sidebar();
  EXPECT_FALSE(side.badge(0).get_visible());
  EXPECT_TRUE(side.badge(1).get_visible());
  EXPECT_EQ(side.badge(1).get_text(), "2");  // the paused watcher counts
  EXPECT_TRUE(side.badge(2).get_visible());
  EXPECT_EQ(side.badge(2).get_text(), "3 nye");
  EXPECT_TRUE(side.badge(2).has_css_class("tl-sidebar-badge-new"));
  EXPECT_EQ(side.headerTitle().get_text(), "Tarvolind");
  EXPECT_EQ(side.headerIcon().get_pixel_size(), 26);
  scene.shoot("badges");

  // A watcher deleted and the hits cleared: the badges follow at the next reload.
  store.db().deleteSearch(a);
  // The deletion went straight to the database, so the state has to be reloaded before the badges
  // can follow.
  state.reload();
  ASSERT_TRUE(ui::waitFor([&] { return side.badge(1).get_text() == "1"; }));
  // No wait of its own: once the watcher badge reads 1, the hits badge must have followed the same
  // reload, with the deleted watcher's hits gone from its count.
  EXPECT_FALSE(side.badge(2).get_visible());
  store.db().execute("DELETE FROM searches", {});
  state.reload();
  ASSERT_TRUE(ui::waitFor([&] { return !side.badge(1).get_visible(); })) << "no watcher: a count of 0";
}

TEST_F(RootViewScene, AClickOnARowMakesItsPageAnewAndTheSettingsButtonLightsNoRow) {
  store.onboarded();
  store.watcher("Bangkok");
  ui::Scene scene("root-pages", 1120, 860);
  RootView root(store.state(), worker, login, pages);
  scene.setContent(root);
  scene.show();
  auto& side = *root.sidebar();
  ASSERT_EQ(root.shownSection(), SidebarSection::dashboard);
  EXPECT_EQ(side.list().get_selected_row(), &side.row(0));

  struct Step {
    int row;  // -1: the settings button
    SidebarSection page;
    const char* title;
    Gtk::ListBoxRow* lit;
  };
  // Hits comes up twice, the second time straight after the settings, which left no row lit; the
  // dashboard comes last, so its row has to light up again as well.
  const Step steps[] = {
      {2, SidebarSection::hits, "Treff", &side.row(2)},
      {1, SidebarSection::watchers, "Overvåkere", &side.row(1)},
      {-1, SidebarSection::settings, "Innstillinger", nullptr},
      {2, SidebarSection::hits, "Treff", &side.row(2)},
      {0, SidebarSection::dashboard, "Dashboard", &side.row(0)},
  };
  std::vector<Gtk::Widget*> seen{root.page()};
  for (const auto& s : steps) {
    Gtk::Widget* before = root.page();
    if (s.row >= 0)
      ui::click(side.row(s.row));
    else
      ui::click(side.settingsButton());
    ASSERT_TRUE(ui::waitFor([&] { return root.shownSection() == s.page; })) << s.title;
    // Only the addresses are compared; `before` is not used as a widget here, since the page it
    // points to may be gone.
    EXPECT_NE(root.page(), before);
    EXPECT_EQ(root.title(), s.title);
    EXPECT_EQ(side.list().get_selected_row(), s.lit) << s.title;
    EXPECT_EQ(side.settingsButton().drawnSelected(), s.page == SidebarSection::settings);
    ui::settle(scene.window());
    if (s.page == SidebarSection::settings) scene.shoot("settings-selected");
  }
  // No selection shows the dashboard and lights no row.
  root.selection().set(std::nullopt);
  ui::settle(scene.window());
  EXPECT_EQ(root.shownSection(), SidebarSection::dashboard);
  // The last step left row 0 lit, so a null here shows that the row was really cleared.
  EXPECT_EQ(side.list().get_selected_row(), nullptr);
}

TEST_F(RootViewScene, WarningCardOnlyWhileLoggedOutAndItsButtonOpensTheLogin) {
  store.onboarded();
  store.watcher("Bangkok");
  ui::Scene scene("root-warning", 1120, 860);
  RootView root(store.state(), worker, login, pages);
  scene.setContent(root);
  scene.show();
  auto& card = root.sidebar()->warningCard();
  // `unknown` is also the status the fake starts with; setting it still emits the signal, so the
  // card has to stay hidden through a repeated status too.
  for (auto st : {SASLoginStatus::unknown, SASLoginStatus::checking, SASLoginStatus::loggedIn(dateNow())}) {
    login.setStatus(st);
    ui::settle(scene.window());
    EXPECT_FALSE(card.get_visible());
  }
  login.setStatus(SASLoginStatus::loggedOut);
  ASSERT_TRUE(ui::waitFor([&] { return card.get_visible(); }));
  ui::settle(scene.window());
  scene.shoot("logged-out");
  ui::useDark(true);
  scene.shoot("logged-out-dark");
  ui::useDark(false);

  // Kept to compare after the click: a row click would replace the page, while this button must
  // leave the same widget in place.
  Gtk::Widget* page = root.page();
  ui::click(card.loginButton());
  EXPECT_EQ(login.openCalls, 1);
  ui::settle(scene.window());
  EXPECT_EQ(root.page(), page) << "the login button changes no page";
  EXPECT_EQ(root.shownSection(), SidebarSection::dashboard);
  // The card goes as soon as a check begins, before any login is confirmed.
  login.setStatus(SASLoginStatus::checking);
  EXPECT_TRUE(ui::waitFor([&] { return !card.get_visible(); }));
}

}  // namespace
}  // namespace tv::test
