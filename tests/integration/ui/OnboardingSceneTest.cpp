// The onboarding against a real store and a fake login window: the three steps as a first start
// shows them, the login step done once the window it opened closes, a ready-made watcher stored by
// its button, and "Start jakten →" finishing in any state.
#include "PagesFakes.hpp"
#include "engine/Worker.hpp"
#include "store/Settings.hpp"
#include "ui/Harness.hpp"
#include "views/onboarding/OnboardingView.hpp"

namespace ui = tv::test::ui;
using namespace std::chrono_literals;
using tv::Onboarding::StepState;

namespace {

struct Onboarding {
  tv::test::PageStore store;
  tv::test::FakeLogin login;
  std::unique_ptr<tv::ui::OnboardingView> view;

  void make() { view = std::make_unique<tv::ui::OnboardingView>(store.state(), login); }
  ~Onboarding() {
    // The pass a ready-made watcher started ends before the store goes.
    ui::waitFor([] { return !tv::Worker::shared().isRunning(); }, 10s);
    view.reset();
  }
};

void expectStep(tv::ui::OnboardingStep& s, StepState state, bool actionShown) {
  EXPECT_EQ(s.state(), state);
  EXPECT_EQ(s.circleShows(), state == StepState::done ? "check" : "number");
  EXPECT_EQ(s.doneText().get_visible(), state == StepState::done);
  EXPECT_NEAR(s.get_opacity(), state == StepState::upcoming ? 0.55 : 1.0, 0.005);  // kept in 8 bits
  EXPECT_EQ(s.has_css_class("tl-step-active"), state == StepState::active);
  if (s.action()) EXPECT_EQ(s.action()->get_visible(), actionShown);
}

}  // namespace

class OnboardingScene : public ui::SceneTest {};

TEST_F(OnboardingScene, ThroughTheThreeSteps) {
  ui::Scene scene("onboarding", 880, 600);
  Onboarding o;
  o.make();
  scene.setContent(*o.view);
  scene.show();
  auto& v = *o.view;

  // First start: the login step active with its button, the route step dimmed, notifications done.
  expectStep(v.step(0), StepState::active, true);
  EXPECT_EQ(v.step(0).title().get_text(), "Koble til EuroBonus");
  EXPECT_EQ(v.step(0).text().get_text(), "Innlogget hos SAS — én gang, i et synlig vindu.");
  EXPECT_EQ(v.loginButton().get_label(), "Åpne SAS og logg inn");
  expectStep(v.step(1), StepState::upcoming, false);
  EXPECT_EQ(v.step(1).number().get_text(), "2");
  EXPECT_EQ(v.step(1).text().get_text(), "Start med en ferdig pakke — eller bygg din egen etterpå.");
  expectStep(v.step(2), StepState::done, false);
  EXPECT_EQ(v.step(2).doneText().get_text(), "Skrivebordsvarsler er på som standard — du trenger ikke gjøre noe.");
  EXPECT_EQ(ui::screenBounds(v.brandPanel()).width, 330);
  // The panel is drawn in its own colour, the glyph 28 points in from its corner.
  ui::Image img = ui::render(scene.window());
  const auto panel = *tv::TL::colorNamed("TLPanel", tv::TL::Scheme::light);
  const ui::Pixel p = img.at(160, 420);
  EXPECT_NEAR(p.r, panel.r * 255, 2);
  EXPECT_NEAR(p.g, panel.g * 255, 2);
  EXPECT_NEAR(p.b, panel.b * 255, 2);
  scene.shoot("first-start");

  // The login window opens; while it is open nothing moves on, and the button opens it again.
  ui::click(v.loginButton());
  EXPECT_EQ(o.login.openCalls, 1);
  EXPECT_TRUE(v.loginOpened());
  ui::settle(v);
  expectStep(v.step(0), StepState::active, true);
  expectStep(v.step(1), StepState::upcoming, false);
  ui::click(v.loginButton());
  EXPECT_EQ(o.login.openCalls, 2);

  // Closed, signed in or not: step 1 done, step 2 active with its two buttons.
  o.login.setWindowOpen(false);
  ui::settle(v);
  expectStep(v.step(0), StepState::done, false);
  EXPECT_EQ(v.step(0).doneText().get_text(), "Tilkoblet — søkene kjører nå skjult i bakgrunnen.");
  expectStep(v.step(1), StepState::active, true);
  EXPECT_EQ(v.presetButton(0).get_label(), "🇺🇸 USA i business");
  EXPECT_EQ(v.presetButton(1).get_label(), "🌏 Asia i business");
  ASSERT_TRUE(ui::waitFor([&] { return !v.step(0).circleTurning(); }));
  ui::settle(v);
  scene.shoot("login-done");

  ui::click(v.presetButton(0));
  auto stored = o.store.db().listSearches();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].name, "USA i business");
  EXPECT_EQ(stored[0].origin, "OSL");
  EXPECT_EQ(stored[0].destination, "JFK,EWR,ORD,IAD,SFO,LAX,BOS,MIA");
  EXPECT_EQ(stored[0].cabins, (std::set<std::string>{"business"}));
  EXPECT_TRUE(stored[0].enabled);
  EXPECT_TRUE(stored[0].isRoundTrip());
  ui::settle(v);
  expectStep(v.step(1), StepState::done, false);
  EXPECT_EQ(v.step(1).doneText().get_text(), "1 overvåker er i gang — første sjekk kjører allerede.");
  ASSERT_TRUE(ui::waitFor([&] { return !v.step(1).circleTurning(); }));
  ui::settle(v);
  scene.shoot("route-done");

  ui::click(v.startButton());
  EXPECT_TRUE(o.store.state().onboarded());
  EXPECT_EQ(o.store.db().get(tv::settings::kOnboarded), "1");
  ui::useDark(true);
  scene.shoot("route-done-dark");
}

TEST_F(OnboardingScene, WatchersStoredBeforeAndStartingAtOnce) {
  ui::Scene scene("onboarding", 880, 600);
  Onboarding o;
  for (const char* n : {"a", "b", "c"}) {
    tv::Search s;
    s.name = n;
    s.origin = "OSL";
    s.destination = "BKK";
    s.dateFrom = s.dateTo = "2030-01-01";
    o.store.db().addSearch(s);
  }
  o.store.state().reload();
  o.make();
  scene.setContent(*o.view);
  scene.show();
  expectStep(o.view->step(0), StepState::active, true);
  expectStep(o.view->step(1), StepState::done, false);
  EXPECT_EQ(o.view->step(1).doneText().get_text(), "3 overvåkere er i gang — første sjekk kjører allerede.");
  ui::useDark(true);
  scene.shoot("watchers-before-dark");

  // No login and no new watcher: the start button still finishes.
  ui::click(o.view->startButton());
  EXPECT_TRUE(o.store.state().onboarded());
  EXPECT_EQ(o.login.openCalls, 0);
}
