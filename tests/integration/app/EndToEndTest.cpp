// The whole application as a person meets it, from the first start with a fresh data folder to a hit
// on screen and its sell-out, typed and clicked through the X server against the fake website.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "AppRun.hpp"
#include "FakeSharedHits.hpp"
#include "FakeStatusWatcher.hpp"
#include "NotifyRecording.hpp"
#include "RunTask.hpp"
#include "SASEngineTestPeer.hpp"
#include "app/MainWindow.hpp"
#include "app/MenuBarPanel.hpp"
#include "engine/Worker.hpp"
#include "engine/web/LoginWindow.hpp"
#include "engine/web/SASEngine.hpp"
#include "platform/HostSettings.hpp"
#include "platform/tray/StatusNotifierItem.hpp"
#include "platform/web/WebAwait.hpp"
#include "ui/Harness.hpp"
#include "views/dashboard/DashboardView.hpp"
#include "views/hits/HitsPageView.hpp"
#include "views/hits/JourneySectionView.hpp"
#include "views/hits/TripCardView.hpp"
#include "views/onboarding/OnboardingView.hpp"
#include "views/search/BoardingPassSearchCard.hpp"
#include "views/search/SuggestionList.hpp"
#include "views/search/SuggestionRow.hpp"
#include "views/watchers/WatchersPage.hpp"

namespace tv::test {
namespace {

namespace ui = tv::test::ui;
using namespace std::chrono_literals;
using Onboarding::StepState;

// Everything the engine does goes through real page loads: its waits are long under load.
constexpr auto kPage = 60s;
constexpr auto kPass = 120s;

// The harness's wait with a generous default: the whole application and its web process share a
// loaded machine.
bool waitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout = 20s) {
  return ui::waitFor(pred, timeout);
}

// The watched day, a month ahead: as stored ("yyyy-MM-dd") and as typed ("dd.MM.yyyy").
std::string watchedDay() { return AppStore::day(30); }
std::string typedDay() {
  const std::string d = watchedDay();
  return d.substr(8, 2) + "." + d.substr(5, 2) + "." + d.substr(0, 4);
}

// A script's text result in the engine's web view (the page the login window shows); none while
// the page cannot answer.
std::optional<std::string> evalPage(const std::string& js) {
  try {
    return runTask(web::evaluateText(GRef<WebKitWebView>::share(SASEngineTestPeer(SASEngine::shared()).webView()), js, ""), 10s);
  } catch (const TimedOut&) {
    return std::nullopt;
  }
}

// Where the centre of the form field `selector` lies in the page, as "x,y" in the view's pixels,
// once the page's captcha token is there (a person waits for the form to be ready).
std::optional<std::pair<double, double>> readyField(const std::string& selector) {
  const std::string js = "(function(){var f=document.querySelector('" + selector +
                         "');var t=document.querySelector('input[name=captcha]');"
                         "if(!f||!t||!t.value)return '';var r=f.getBoundingClientRect();"
                         "return (r.left+r.width/2)+','+(r.top+r.height/2);})()";
  auto at = evalPage(js);
  if (!at || at->empty()) return std::nullopt;
  double x = 0, y = 0;
  if (std::sscanf(at->c_str(), "%lf,%lf", &x, &y) != 2) return std::nullopt;
  return std::make_pair(x, y);
}

// Clicks into the page's field `selector`, types `text` into it and submits the form with Return.
void typeIntoPage(const std::string& selector, const std::string& text) {
  std::optional<std::pair<double, double>> at;
  ASSERT_TRUE(waitUntil([&] { return (at = readyField(selector)).has_value(); }, kPage)) << selector << " ready";
  auto* view = Glib::wrap(GTK_WIDGET(SASEngineTestPeer(SASEngine::shared()).webView()));
  ui::click(*view, at->first / view->get_width(), at->second / view->get_height());
  const std::string focused = "document.activeElement&&document.activeElement.matches('" + selector + "')?'yes':''";
  ASSERT_TRUE(waitUntil([&] { return evalPage(focused) == "yes"; }, 10s)) << selector << " has the caret";
  ui::type(text);
  const std::string value = "document.querySelector('" + selector + "').value";
  ASSERT_TRUE(waitUntil([&] { return evalPage(value) == text; }, 10s)) << selector << " holds the typed text";
  ui::press("Return");
}

// Waits until the page shows the website's home page signed in and has drawn it: two animation
// frames of the page after its load.
bool homePageDrawn() {
  const std::string home = "document.readyState==='complete'&&document.body&&document.body.dataset.signedIn==='1'"
                           "?'yes':''";
  if (!waitUntil([&] { return evalPage(home) == "yes"; }, kPage)) return false;
  evalPage("requestAnimationFrame(function(){requestAnimationFrame(function(){window.e2eDrawn='yes';});});''");
  return waitUntil([&] { return evalPage("window.e2eDrawn||''") == "yes"; }, 10s);
}

// A click on the suggestion row of `code` in an airport field's dropdown, the pointer travelling
// onto it first (the first motion into the dropdown's surface is its crossing).
void pickSuggestion(tv::ui::AirportField& field, const std::string& code) {
  ASSERT_TRUE(waitUntil([&] { return field.dropdownShown() && field.suggestionList().row(code); }))
      << code << " suggested";
  auto* row = field.suggestionList().row(code);
  ui::settle(*row, 3);
  ui::moveTo(*row, 0.2, 0.2);
  ui::moveTo(*row);
  ui::click(*row);
}

void typeAirport(tv::ui::AirportField& field, const std::string& typed, const std::string& code) {
  ui::click(field.entry());
  ui::press("ctrl+a");
  ui::press("BackSpace");
  ui::type(typed);
  pickSuggestion(field, code);
  EXPECT_TRUE(waitUntil([&] { return field.code() == code; })) << "picked " << code << ", the field holds '"
                                                                  << field.code() << "'";
}

// The one day of the outbound window, typed into both entries of its popover.
void typeOutboundDay(tv::ui::BoardingPassSearchCard& card) {
  auto& f = card.outboundField();
  ui::click(f.button());
  ASSERT_TRUE(waitUntil([&] { return f.open() && f.popover().get_mapped(); }));
  ui::settle(f.popover(), 3);
  for (tv::ui::DateEntry* e : {&f.fromEntry(), &f.toEntry()}) {
    ui::click(*e);
    ui::press("ctrl+a");
    ui::type(typedDay());
    ui::press("Return");
  }
  ui::click(card.title());
  ASSERT_TRUE(waitUntil([&] { return !f.open(); }));
}

const Match* findHit(const std::vector<Match>& all, bool soldOut) {
  for (const auto& m : all)
    if (m.soldOut == soldOut) return &m;
  return nullptr;
}

// The application with the fake website as its proxy, the tests' tray watcher on the bus and a fake
// shared-hits service; a screenshot of each step goes to <screenshots>/e2e-NN-<step>.png.
class EndToEnd : public AppRun {
protected:
  EndToEnd() {
    // A fresh data folder shares hits and notifies: the scenes' store switched both off.
    AppStore::db().set("share_hits", "1");
    AppStore::db().set("native_notify", "1");
    EXPECT_FALSE(community.baseURL().empty());
    setenv("TARVOLIND_COMMUNITY_URL", community.baseURL().c_str(), 1);
    HostSettings::reloadForTests();
    // One business fare on every day of the route.
    site.setData(DataForm::Award, "OSL", "BKK", "", site.fixture("award-one-flight.json"));
    watcher.start();
    // The folder shows this run's steps alone.
    for (const auto& f : std::filesystem::directory_iterator(ui::screenshotDir()))
      if (f.path().filename().string().starts_with("e2e-")) std::filesystem::remove(f.path());
  }
  ~EndToEnd() override {
    unsetenv("TARVOLIND_COMMUNITY_URL");
    HostSettings::reloadForTests();
  }

  tv::app::RootView& root() { return app->mainWindow()->root(); }
  template <class Page>
  Page* page() {
    return dynamic_cast<Page*>(root().page());
  }
  // Selects a sidebar row by a click and waits for its page.
  void showSection(std::size_t row, SidebarSection section) {
    ui::click(root().sidebar()->row(row));
    ASSERT_TRUE(waitUntil([&] { return root().shownSection() == section; })) << "section " << row;
    ui::settle(*app->mainWindow(), 3);
  }
  // Opens the journey of the hits page by a click on its header, and waits until it stands open.
  tv::ui::JourneySectionView* openJourney() {
    auto* hits = page<tv::ui::HitsPageView>();
    if (!hits) return nullptr;
    if (!waitUntil([&] { return hits->journeySections().size() == 1; }, 10s)) return nullptr;
    auto* journey = hits->journeySections().front();
    ui::settle(*app->mainWindow(), 2);
    ui::click(journey->headerButton());
    if (!waitUntil([&] { return journey->expanded() && journey->cardsBuilt() && !journey->animating(); }, 10s))
      return nullptr;
    ui::settle(*app->mainWindow(), 3);
    return journey;
  }

  std::string nextShot(const std::string& step) {
    char n[8];
    std::snprintf(n, sizeof n, "%02d", ++shots_);
    return ui::screenshotDir() + "/e2e-" + n + "-" + step + ".png";
  }
  // A window as the toolkit draws it.
  void shoot(Gtk::Window& w, const std::string& step) {
    ui::settle(w, 3);
    EXPECT_TRUE(ui::savePng(ui::render(w), nextShot(step))) << step;
  }
  // A window as the X server shows it (the web page's own drawing included).
  void shootScreen(Gtk::Window& w, const std::string& step) {
    ui::settle(w, 3);
    EXPECT_TRUE(ui::savePng(ui::grabScreen(ui::screenBounds(w)), nextShot(step))) << step;
  }

  NotifyLog notes;  // before the application: its notifications carry this process's name
  FakeSharedHits community;
  FakeStatusWatcher watcher;

private:
  int shots_ = 0;
};

TEST_F(EndToEnd, FromTheFirstStartToAHitOnScreenAndItsSellOut) {
  auto out = run(
      [&] {
        // 1. The first start shows the onboarding.
        ASSERT_TRUE(mainWindowUp());
        ASSERT_TRUE(root().showsOnboarding());
        auto* onboarding = page<tv::ui::OnboardingView>();
        ASSERT_TRUE(onboarding);
        focus(*app->mainWindow());
        EXPECT_EQ(onboarding->step(0).title().get_text(), "Koble til EuroBonus");
        EXPECT_EQ(onboarding->step(0).state(), StepState::active);
        EXPECT_EQ(onboarding->step(1).state(), StepState::upcoming);
        shoot(*app->mainWindow(), "onboarding");

        // 2. Step 1's button opens the login window on the website's sign-in.
        ui::click(onboarding->loginButton());
        LoginWindow& login = SASEngineTestPeer(SASEngine::shared()).hostWindow();
        ASSERT_TRUE(waitUntil([&] { return login.get_mapped(); }));
        focus(login);
        EXPECT_TRUE(onboarding->loginOpened());
        EXPECT_EQ(onboarding->step(0).state(), StepState::active) << "while the window is open";

        ASSERT_TRUE(waitUntil([&] { return readyField("#username").has_value(); }, kPage)) << "the sign-in form";
        shootScreen(login, "login-form");

        // 3. The two forms typed in, then "✓ Ferdig — jeg er innlogget".
        typeIntoPage("#username", site.user());
        ASSERT_TRUE(waitUntil([&] { return readyField("#password").has_value(); }, kPage));
        shootScreen(login, "login-password");
        typeIntoPage("#password", site.password());
        ASSERT_TRUE(waitUntil(
            [&] {
              const char* uri = webkit_web_view_get_uri(SASEngineTestPeer(SASEngine::shared()).webView());
              return site.liveSessions() > 0 && uri && std::string(uri) == site.siteUrl() + "/";
            },
            kPage))
            << "signed in, back on the website";
        ASSERT_TRUE(homePageDrawn());
        shootScreen(login, "login-signed-in");
        EXPECT_EQ(login.doneButton().get_label(), "✓ Ferdig — jeg er innlogget");
        ASSERT_TRUE(waitUntil([&] { return login.doneButton().get_width() > 100; })) << "laid out";
        ui::settle(login, 3);
        ui::click(login.doneButton());
        ASSERT_TRUE(waitUntil([&] { return !login.get_visible(); }));
        ASSERT_TRUE(waitUntil([&] {
          return onboarding->step(0).state() == StepState::done && !onboarding->step(0).circleTurning();
        }));
        EXPECT_EQ(onboarding->step(0).doneText().get_text(), "Tilkoblet — søkene kjører nå skjult i bakgrunnen.");
        EXPECT_EQ(onboarding->step(1).state(), StepState::active);
        focus(*app->mainWindow());
        shoot(*app->mainWindow(), "step-1-done");

        // 4. "Start jakten →" shows the dashboard; the login check after the sign-in confirms it.
        ui::click(onboarding->startButton());
        ASSERT_TRUE(waitUntil([&] { return !root().showsOnboarding(); }));
        ASSERT_TRUE(waitUntil([&] { return root().shownSection() == SidebarSection::dashboard; }));
        EXPECT_EQ(AppStore::db().get("onboarded").value_or(""), "1");
        ASSERT_TRUE(waitUntil([&] { return app->login()->loginStatus().kind() == SASLoginStatus::Kind::loggedIn; },
                                kPage))
            << "the login confirmed";
        auto* dashboard = page<tv::ui::DashboardView>();
        ASSERT_TRUE(dashboard);
        shoot(*app->mainWindow(), "dashboard");

        // 5. A one-way watcher OSL → BKK for one day, typed into the search card, then "Søk".
        auto* card = dynamic_cast<tv::ui::BoardingPassSearchCard*>(&dashboard->searchCard());
        ASSERT_TRUE(card);
        ui::click(card->tripPill(false));
        ASSERT_TRUE(waitUntil([&] { return !card->draft().roundTrip(); }));
        typeAirport(card->originField(), "Oslo", "OSL");
        typeAirport(card->destinationField(), "Bangk", "BKK");
        typeOutboundDay(*card);
        ui::settle(*app->mainWindow(), 3);
        shoot(*app->mainWindow(), "watcher-typed");
        ASSERT_FALSE(card->searchButton().disabled());
        ui::click(card->searchButton());
        ASSERT_TRUE(waitUntil([&] { return AppState::shared().searches().size() == 1; })) << "one watcher stored";
        const Search watcherSaved = AppState::shared().searches().front();
        EXPECT_EQ(watcherSaved.origin, "OSL");
        EXPECT_EQ(watcherSaved.destination, "BKK");
        EXPECT_EQ(watcherSaved.dateFrom, watchedDay());
        EXPECT_EQ(watcherSaved.dateTo, watchedDay());
        EXPECT_FALSE(watcherSaved.isRoundTrip());
        EXPECT_EQ(watcherSaved.cabins, (std::set<std::string>{"business"}));

        // 6. The pass the save started goes through the engine's web view to the site.
        ASSERT_TRUE(waitUntil([&] { return findHit(AppState::shared().matches(), false) != nullptr; }, kPass))
            << "the pass stored the hit";
        ASSERT_TRUE(waitUntil([&] { return !Worker::shared().isRunning(); }, kPass));
        bool asked = false;
        for (const auto& r : site.requestsTo(site.hosts().site, "/award-api/flights"))
          asked = asked || (r.param("origin") == "OSL" && r.param("destination") == "BKK" &&
                            r.param("outboundDate") == watchedDay() && r.status == 200);
        EXPECT_TRUE(asked) << "the award page fetched the watched day, signed in";
        const Match hit = *findHit(AppState::shared().matches(), false);
        EXPECT_EQ(hit.route, "OSL-BKK");
        EXPECT_EQ(hit.travelDate, watchedDay());
        EXPECT_EQ(hit.cabin, "business");
        ASSERT_TRUE(AppState::shared().lastPoll());
        EXPECT_TRUE(AppState::shared().lastPoll()->errors.empty());
        shoot(*app->mainWindow(), "pass-done");

        // 7. The hit on the hits page, in a notification, and at the shared-hits service.
        showSection(2, SidebarSection::hits);
        auto* journey = openJourney();
        ASSERT_TRUE(journey) << "the journey opened by a click";
        auto* hitCard = journey->card(hit.id);
        ASSERT_TRUE(hitCard) << "its trip card";
        // The fixture's flights name no cities: the codes stand in for them.
        const std::string cities = "OSL → BKK";
        EXPECT_EQ(hitCard->title().get_text().raw(), cities);
        EXPECT_TRUE(hitCard->bookButton().get_visible());
        shoot(*app->mainWindow(), "hits");

        ASSERT_TRUE(notes.waitForCount(1, 30s)) << "a notification reached the recorder";
        EXPECT_EQ(notes.received().front().summary, "✈️ Ny bonusreise: " + cities);
        ASSERT_TRUE(waitUntil([&] { return !community.posted("/v1/hits").empty(); }, 30s)) << "the hit reported";
        const auto report = nlohmann::json::parse(community.posted("/v1/hits").front(), nullptr, false);
        ASSERT_TRUE(report.is_object() && report.contains("hits") && report["hits"].size() == 1) << report.dump();
        EXPECT_EQ(report["hits"][0].value("key", ""), hit.key);
        EXPECT_EQ(report["hits"][0].value("route", ""), "OSL-BKK");

        // 8. The tray item's click shows the panel with this hit as the latest.
        ASSERT_TRUE(watcher.waitForRegistrations(1));
        ASSERT_TRUE(waitUntil([&] { return app->holdsForTray(); }));
        auto* panel = app->panel();
        ASSERT_TRUE(panel);
        const std::string& service = app->trayItem()->serviceName();
        ASSERT_TRUE(activateTray(watcher.connection(), service, 1500, 12));
        ASSERT_TRUE(waitUntil([&] { return panel->get_mapped(); }));
        EXPECT_TRUE(waitUntil([&] { return panel->hitRow().get_visible(); })) << "the latest hit's row";
        EXPECT_EQ(panel->routeLabel().get_text().raw(), cities);
        EXPECT_TRUE(panel->newBadge().get_visible());
        shoot(*panel, "panel");
        ASSERT_TRUE(activateTray(watcher.connection(), service, 1500, 12));
        ASSERT_TRUE(waitUntil([&] { return !panel->get_visible(); })) << "a second click closes it";

        // 9. The fare leaves the site; "Sjekk alle nå" runs a pass that records it sold out.
        site.setData(DataForm::Award, "OSL", "BKK", "", R"({"outboundFlights":[]})");
        focus(*app->mainWindow());
        showSection(1, SidebarSection::watchers);
        auto* watchers = page<tv::ui::WatchersPage>();
        ASSERT_TRUE(watchers);
        ASSERT_TRUE(watchers->section().checkAllButton().get_sensitive());
        ui::click(watchers->section().checkAllButton());
        ASSERT_TRUE(waitUntil([&] { return findHit(AppState::shared().matches(), true) != nullptr; }, kPass))
            << "the pass recorded the sell-out";
        ASSERT_TRUE(waitUntil([&] { return !Worker::shared().isRunning(); }, kPass));
        ASSERT_TRUE(waitUntil([&] { return watchers->section().checkAllButton().get_sensitive(); }));
        shoot(*app->mainWindow(), "watchers-checked");
        const Match soldOut = *findHit(AppState::shared().matches(), true);
        EXPECT_EQ(soldOut.key, hit.key + ":soldout");

        showSection(2, SidebarSection::hits);
        journey = openJourney();
        ASSERT_TRUE(journey) << "the journey opened again";
        auto* soldCard = journey->card(soldOut.id);
        ASSERT_TRUE(soldCard) << "the sold-out card";
        ASSERT_TRUE(journey->card(hit.id)) << "the hit's card stays";
        EXPECT_EQ(soldCard->badge().get_text(), "UTSOLGT");
        EXPECT_TRUE(soldCard->badge().get_visible());
        EXPECT_EQ(soldCard->title().get_text().raw(), soldOut.route);
        EXPECT_TRUE(soldCard->title().get_text().raw().starts_with("OSL-BKK " + watchedDay()));
        EXPECT_TRUE(soldCard->soldOutText().get_visible());
        const ui::Rect a = ui::screenBounds(*journey->card(hit.id)), b = ui::screenBounds(*soldCard);
        EXPECT_TRUE(a.y < b.y + b.height && b.y < a.y + a.height && a.x != b.x) << "side by side";
        shoot(*app->mainWindow(), "sold-out");
        ASSERT_TRUE(waitUntil([&] { return !community.posted("/v1/soldout").empty(); }, 30s))
            << "the sell-out reported";
        const auto gone = nlohmann::json::parse(community.posted("/v1/soldout").front(), nullptr, false);
        EXPECT_EQ(gone, (nlohmann::json{{"key", hit.key}, {"cabin", "business"}}));
        ASSERT_TRUE(notes.waitForCount(2, 30s)) << "the sell-out notified";
        EXPECT_EQ(notes.received()[1].summary, "🔴 Utsolgt");
      },
      true, std::chrono::seconds(420));
  EXPECT_TRUE(out.bodyRan);
  EXPECT_FALSE(out.timedOut);
}

}  // namespace
}  // namespace tv::test
