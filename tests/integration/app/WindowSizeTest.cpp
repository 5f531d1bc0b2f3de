// The main window at its smallest: the onboarding and every page (the dashboard, the watchers page
// with long-named watchers during a pass, the hits page with an open journey, the settings page),
// each with and without the login warning card, keep the window at the minimum its content asks
// for (880 × 600 during the onboarding; the sidebar's 200 beside the detail column's 640 × 560
// afterwards). Switching pages, pausing a watcher or opening a card's menu never moves the window's
// size or the sidebar's edge, and each page lies on the platform's window background. Screenshots
// light and dark at the minimum size, at the page's top and its end:
// app-min-<page>[-logged-out][-end][-dark].png.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/scrolledwindow.h>

#include <cmath>
#include <string>

#include "AppStore.hpp"
#include "FakeLogin.hpp"
#include "HeldEngine.hpp"
#include "ScopedLocale.hpp"
#include "StateWorker.hpp"
#include "app/MainWindow.hpp"
#include "engine/Worker.hpp"
#include "ui/Harness.hpp"
#include "ui/XDisplay.hpp"
#include "views/actions/RunPollNow.hpp"
#include "views/hits/HitsPageView.hpp"
#include "views/onboarding/OnboardingView.hpp"
#include "views/shell/model/SidebarModel.hpp"
#include "views/tl/Theme.hpp"
#include "views/watchers/WatchersPage.hpp"

namespace tv::test {
namespace {

namespace ui = tv::test::ui;
using app::MainWindow;

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Size& s) { return os << s.width << " × " << s.height; }

Size minimumOf(Gtk::Widget& w) {
  int minW = 0, natW = 0, minH = 0, natH = 0, b1 = 0, b2 = 0;
  w.measure(Gtk::Orientation::HORIZONTAL, -1, minW, natW, b1, b2);
  w.measure(Gtk::Orientation::VERTICAL, -1, minH, natH, b1, b2);
  return {minW, minH};
}

Size sizeOf(Gtk::Widget& w) { return {w.get_width(), w.get_height()}; }

// The window as the X server has it.
Size onScreen(Gtk::Window& w) {
  ui::Rect r = ui::screenBounds(w);
  return {r.width, r.height};
}

// The platform's window background of the style in use.
ui::Pixel platformWindowColour(Gtk::Widget& w) {
  GdkRGBA c{};
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  EXPECT_TRUE(gtk_style_context_lookup_color(gtk_widget_get_style_context(w.gobj()), "window_bg_color", &c));
  G_GNUC_END_IGNORE_DEPRECATIONS
  auto ch = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
  return {ch(c.red), ch(c.green), ch(c.blue), 255};
}

bool scrollsSideways(Gtk::ScrolledWindow& page) {
  auto across = page.get_hadjustment();
  return across->get_upper() > across->get_page_size();
}

bool near(ui::Pixel a, ui::Pixel b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

// Three watchers with long names and wide route lines, one of them paused; a summary with errors;
// hits of the first watcher, one of them sold out.
void seed(AppStore& store) {
  store.onboarded();
  const auto family =
      store.watcher("Sommerferie i Thailand med hele storfamilien og besteforeldrene", true, "OSL,CPH,ARN,BGO",
                    "BKK,HKT,USM,CNX,KBV");
  store.watcher("Vinterferie i New York og Boston med barna og hunden", true, "OSL,TRD,SVG", "JFK,EWR,BOS");
  store.watcher("Høstferie til Tokyo og Seoul i business med lang mellomlanding", false, "CPH", "HND,NRT,ICN");
  for (int i = 0; i < 4; ++i) {
    const std::string day = AppStore::day(30 + i);
    Match m = sample::hit(family, "OSL-BKK", day, "SK1463,TG951," + std::to_string(i));
    m.fromCity = "Oslo";
    m.toCity = "Bangkok";
    m.flight = "SK1463, TG951";
    m.depart = day.substr(8, 2) + "." + day.substr(5, 2) + " 07:45";
    m.arrive = AppStore::day(31 + i).substr(8, 2) + "." + AppStore::day(31 + i).substr(5, 2) + " 06:10";
    m.stopsText = "1 stopp (CPH) med lang ventetid";
    m.durationMinutes = 1045;
    m.seats = 2;
    m.points = 145000;
    m.bookingURL = "https://www.flysas.com/no-no/book/flights?search=OW_OSL-BKK";
    m.foundAt = dateNow() - 600.0 * i - 30;
    store.db().recordMatch(m);
  }
  store.hit(family, 40, true, "", 5);
  PollSummary p;
  p.at = dateNow() - 600;
  p.searches = 3;
  p.fetched = 1234;
  p.matches = 56;
  p.newAlerts = 12;
  p.soldOut = 3;
  p.errors = {"søk 2: Ingen data fra SAS for OSL-JFK etter 60 sekunder"};
  store.db().set("last_poll", p.toJson().value_or(""));
}

class WindowSizeScene : public ui::SceneTest {
protected:
  ~WindowSizeScene() override {
    engine.release();
    ui::waitFor([&] { return !worker.isRunning(); }, std::chrono::seconds(10));
  }

  // A main window as small as it may be made, placed and focused as a window manager would.
  std::unique_ptr<MainWindow> openSmallest() {
    auto w = std::make_unique<MainWindow>(store.state(), worker, login, pages, nullptr);
    w->set_default_size(1, 1);
    w->present();
    EXPECT_TRUE(ui::waitFor([&] { return w->get_mapped(); }));
    const auto xid = ui::XDisplay::windowOf(w->get_surface()->gobj());
    ui::XDisplay::move(xid, 40, 40);
    ui::XDisplay::focus(xid);
    ui::waitFor([&] { return w->is_active(); });
    ui::settle(*w, 3);
    return w;
  }

  // Opens the page with a click on its sidebar row, or on the settings button.
  static void visit(MainWindow& w, SidebarSection page) {
    auto& side = *w.root().sidebar();
    if (page == SidebarSection::settings) {
      ui::click(side.settingsButton());
    } else {
      ui::click(side.row(static_cast<std::size_t>(page)));
    }
    ASSERT_TRUE(ui::waitFor([&] { return w.root().shownSection() == page; })) << shell::pageTitle(page);
    ui::settle(w, 3);
  }

  // The page as drawn inside the window lies on the platform's window colour, not the palette's.
  static void expectPlatformBackground(MainWindow& w, const std::string& what) {
    Gtk::Widget* page = w.root().page();
    ASSERT_TRUE(page);
    graphene_point_t at{};
    const graphene_point_t corner = GRAPHENE_POINT_INIT(6, 6);  // inside the page's padding
    ASSERT_TRUE(gtk_widget_compute_point(page->gobj(), GTK_WIDGET(w.gobj()), &corner, &at));
    ui::Image img = ui::render(w);
    const ui::Pixel drawn = img.at(static_cast<int>(at.x), static_cast<int>(at.y));
    const ui::Pixel platform = platformWindowColour(*page);
    const TL::Rgba palette = tv::ui::Theme::resolve(TL::window);
    const ui::Pixel tlWindow{static_cast<std::uint8_t>(std::lround(palette.r * 255)),
                             static_cast<std::uint8_t>(std::lround(palette.g * 255)),
                             static_cast<std::uint8_t>(std::lround(palette.b * 255)), 255};
    ASSERT_FALSE(near(platform, tlWindow)) << "the two colours must differ for this check";
    EXPECT_TRUE(near(drawn, platform)) << what << ": drawn " << int(drawn.r) << "," << int(drawn.g) << ","
                                       << int(drawn.b);
  }

  static void shoot(MainWindow& w, const std::string& name) {
    for (bool dark : {false, true}) {
      ui::useDark(dark);
      ui::settle(w, 3);
      const std::string file = "/app-min-" + name + (dark ? "-dark" : "") + ".png";
      EXPECT_TRUE(ui::savePng(ui::render(w), ui::screenshotDir() + file));
    }
    ui::useDark(false);
  }

  AppStore store;
  FakeLogin login;
  HeldEngine engine;
  StateWorker worker;
  app::PageFactory pages = app::PageFactory::standard();
};

TEST_F(WindowSizeScene, TheOnboardingKeepsTheWindowAtItsMinimum) {
  auto w = openSmallest();
  ASSERT_TRUE(w->root().showsOnboarding());
  const Size content{shell::kOnboardingMinimum.width, shell::kOnboardingMinimum.height};
  EXPECT_EQ(minimumOf(w->root()), content);
  EXPECT_EQ(sizeOf(w->root()), content) << "the window is as small as its content may be";
  const Size smallest = sizeOf(*w), screen = onScreen(*w);
  EXPECT_EQ(smallest.width, content.width);
  shoot(*w, "onboarding");

  // Finishing it, the window keeps its size; the split view asks for less.
  auto* onboarding = dynamic_cast<tv::ui::OnboardingView*>(w->root().page());
  ASSERT_TRUE(onboarding);
  ui::click(onboarding->startButton());
  ASSERT_TRUE(ui::waitFor([&] { return !w->root().showsOnboarding(); }));
  ui::settle(*w, 3);
  EXPECT_EQ(minimumOf(w->root()), (Size{840, 560}));
  EXPECT_EQ(sizeOf(*w), smallest);
  EXPECT_EQ(onScreen(*w), screen);
}

TEST_F(WindowSizeScene, EveryPageWithAndWithoutTheLoginCardKeepsTheWindowAndTheSidebar) {
  // The times of day as a Norwegian user reads them ("10:42", not "10:42 AM").
  ScopedLocale nb("nb_NO.UTF-8");
  ASSERT_TRUE(nb.active());
  seed(store);
  auto w = openSmallest();
  tv::runPollNow(worker);
  ASSERT_TRUE(ui::waitFor([&] { return worker.isRunning(); })) << "a pass runs, held by the engine";
  ASSERT_TRUE(w->root().sidebar());
  auto& side = *w->root().sidebar();

  const Size content{shell::kSidebarMinWidth + shell::kDetailMinimum.width, shell::kDetailMinimum.height};
  EXPECT_EQ(content, (Size{840, 560}));
  ASSERT_EQ(sizeOf(w->root()), content) << "the window is as small as its content may be";
  // The window adds its header bar, and on screen its frame; neither changes from here on.
  const Size smallest = sizeOf(*w), screen = onScreen(*w), request = minimumOf(*w);
  EXPECT_EQ(smallest.width, content.width);

  auto expectSteady = [&](const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(minimumOf(w->root()), content);
    EXPECT_EQ(minimumOf(*w), request);
    EXPECT_EQ(sizeOf(*w), smallest);
    EXPECT_EQ(onScreen(*w), screen);
    EXPECT_EQ(sizeOf(w->root()), content);
    // At the smallest window the sidebar stands at its minimum, the detail column at its own.
    EXPECT_EQ(side.get_width(), shell::kSidebarMinWidth);
    EXPECT_EQ(w->root().page()->get_width(), shell::kDetailMinimum.width);
  };

  struct Visit {
    SidebarSection page;
    const char* name;
  };
  const Visit visits[] = {{SidebarSection::watchers, "watchers"},
                          {SidebarSection::hits, "hits"},
                          {SidebarSection::settings, "settings"},
                          {SidebarSection::dashboard, "dashboard"}};
  for (bool loggedOut : {false, true}) {
    login.setStatus(loggedOut ? SASLoginStatus::loggedOut : SASLoginStatus::loggedIn(dateNow()));
    ASSERT_TRUE(ui::waitFor([&] { return side.warningCard().get_visible() == loggedOut; }));
    ui::settle(*w, 3);
    for (const Visit& v : visits) {
      const std::string what = std::string(v.name) + (loggedOut ? "-logged-out" : "");
      ASSERT_NO_FATAL_FAILURE(visit(*w, v.page));
      expectSteady(what);

      if (v.page == SidebarSection::hits) {
        auto* hits = dynamic_cast<tv::ui::HitsPageView*>(w->root().page());
        ASSERT_TRUE(hits && !hits->journeySections().empty());
        auto* journey = hits->journeySections().front();
        ui::click(journey->headerButton());
        ASSERT_TRUE(ui::waitFor([&] { return journey->expanded() && !journey->animating(); })) << what;
        ui::settle(*w, 3);
        expectSteady(what + " with an open journey");
      }
      if (v.page == SidebarSection::watchers) {
        auto* page = dynamic_cast<tv::ui::WatchersPage*>(w->root().page());
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->section().activityPlace().get_visible()) << "the pass runs";
        // The card's menu open, then a watcher paused: neither moves the window.
        auto* first = page->section().card(1);
        ASSERT_TRUE(first);
        // The cards' trailing controls lie past the detail column: the page scrolls sideways to
        // them (set on the scroll bar's adjustment, as dragging it would).
        auto across = page->get_hadjustment();
        across->set_value(across->get_upper() - across->get_page_size());
        ui::settle(*w, 3);
        ui::click(first->menu());
        ASSERT_TRUE(ui::waitFor([&] { return first->menu().open(); }));
        ui::settle(*w, 3);
        expectSteady(what + " with a card's menu open");
        ui::press("Escape");
        ASSERT_TRUE(ui::waitFor([&] { return !first->menu().open(); }));
        auto* second = page->section().card(2);
        ASSERT_TRUE(second);
        const bool was = second->enableSwitch().get_active();
        ui::click(second->enableSwitch());
        ASSERT_TRUE(ui::waitFor([&] { return second->enableSwitch().get_active() != was; }));
        ui::settle(*w, 3);
        expectSteady(what + " after a switch");
        ui::click(second->enableSwitch());
        ASSERT_TRUE(ui::waitFor([&] { return second->enableSwitch().get_active() == was; }));
        across->set_value(0);
        ui::settle(*w, 3);
      }
      // Only the watcher cards' fixed blocks pass the detail column: that page alone scrolls sideways.
      auto* scroll = dynamic_cast<Gtk::ScrolledWindow*>(w->root().page());
      ASSERT_TRUE(scroll);
      EXPECT_EQ(scrollsSideways(*scroll), v.page == SidebarSection::watchers) << what;
      expectPlatformBackground(*w, what);
      shoot(*w, what);
      // And the page's end, scrolled down (and across) as far as it goes.
      auto down = scroll->get_vadjustment(), across = scroll->get_hadjustment();
      down->set_value(down->get_upper() - down->get_page_size());
      across->set_value(across->get_upper() - across->get_page_size());
      ui::settle(*w, 3);
      expectSteady(what + " scrolled to its end");
      shoot(*w, what + "-end");
    }
  }
}

TEST_F(WindowSizeScene, TheSidebarKeepsItsIdealWidthWhereverThereIsRoomForIt) {
  seed(store);
  auto w = openSmallest();
  auto& side = *w->root().sidebar();
  EXPECT_EQ(side.get_width(), shell::kSidebarMinWidth) << "the smallest window: the sidebar at its minimum";

  // Widened, as a person drags the window's edge: the sidebar is back at its ideal width, and stays
  // there on every page, with and without the login card.
  w->set_default_size(shell::kMainWindowDefault.width, shell::kMainWindowDefault.height);
  ASSERT_TRUE(ui::waitFor([&] { return w->get_surface()->get_width() == shell::kMainWindowDefault.width; }));
  ui::settle(*w, 3);
  const Size wide = sizeOf(*w);
  for (bool loggedOut : {false, true}) {
    login.setStatus(loggedOut ? SASLoginStatus::loggedOut : SASLoginStatus::loggedIn(dateNow()));
    for (SidebarSection page : {SidebarSection::watchers, SidebarSection::hits, SidebarSection::settings,
                                SidebarSection::dashboard}) {
      ASSERT_NO_FATAL_FAILURE(visit(*w, page));
      EXPECT_EQ(side.get_width(), shell::kSidebarIdealWidth)
          << shell::pageTitle(page) << (loggedOut ? ", logged out" : "");
      EXPECT_EQ(sizeOf(*w), wide);
    }
  }
}

}  // namespace
}  // namespace tv::test
