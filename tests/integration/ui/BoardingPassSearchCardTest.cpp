// The boarding-pass search card driven as a person would, over a real store in a temporary data
// folder and a scripted engine in place of the website: its first look, suggestions while typing,
// one way, the window warning, the swap, the fixed origin width, and a save that stores exactly one
// watcher and starts a pass over it.
#include <gtkmm/box.h>

#include <string>
#include <vector>

#include "../engine/FakeEngine.hpp"
#include "LocalTime.hpp"
#include "TempHome.hpp"
#include "engine/LegContract.hpp"
#include "models/Airports.hpp"
#include "models/TLLog.hpp"
#include "store/AppState.hpp"
#include "store/Database.hpp"
#include "ui/Harness.hpp"
#include "views/search/BoardingPassSearchCard.hpp"

namespace ui = tv::test::ui;
using tv::Cabin;
using tv::ui::BoardingPassSearchCard;
using namespace std::chrono_literals;

namespace {

// The moment the card is made: its windows run from 11 March to 9 May 2027.
tv::Date cardNow() { return tv::test::localTime(2027, 3, 10, 14); }

constexpr int kSceneWidth = 1000;
constexpr int kSceneHeight = 520;

struct Stage {
  Gtk::Box page{Gtk::Orientation::VERTICAL, 0};
  BoardingPassSearchCard card;

  Stage() : card(tv::AppState::shared(), cardNow) {
    page.add_css_class("tl-window-bg");
    page.set_margin(0);
    card.set_margin(24);
    card.set_valign(Gtk::Align::START);
    page.append(card);
  }
};

std::string city(const char* code) { return tv::Airports::byCode().at(code).city; }

}  // namespace

// A fresh store and the scripted engine for every scene: the pass a save starts reaches no network.
class SearchCardScene : public ui::SceneTest {
protected:
  void SetUp() override {
    ui::SceneTest::SetUp();
    tv::Database::resetShared();
    tv::AppState::resetShared();
    tv::setLegEngine(&engine);
    // A closed port on the loopback: the shared-hits refresh after a pass fails at once.
    tv::Database::shared().set("community_url", "http://127.0.0.1:9/");
  }
  void TearDown() override {
    // Let the pass a save started end before the store goes.
    ui::waitFor([] { return false; }, 300ms);
    tv::setLegEngine(nullptr);
    tv::Database::resetShared();
    tv::AppState::resetShared();
  }

  tv::test::TempHome home;
  tv::test::FakeEngine engine;
};

TEST_F(SearchCardScene, FirstLook) {
  ui::Scene scene("search-card", kSceneWidth, kSceneHeight);
  Stage s;
  scene.setContent(s.page);
  scene.show();
  auto& c = s.card;
  EXPECT_EQ(c.title().get_text(), "Hvor vil du reise?");
  EXPECT_EQ(c.presetChip(0).label().get_text(), "🇺🇸 USA i business");
  EXPECT_EQ(c.presetChip(1).label().get_text(), "🌏 Asia i business");
  EXPECT_TRUE(c.tripPill(true).selected());
  EXPECT_FALSE(c.tripPill(false).selected());
  EXPECT_EQ(c.originField().code(), "OSL");
  EXPECT_EQ(c.originField().cityLine().get_text().raw(), city("OSL"));
  EXPECT_EQ(c.destinationField().code(), "");
  EXPECT_EQ(c.outboundField().windowLabel().get_text(), "11. mar. – 9. mai 2027");
  EXPECT_EQ(c.returnField().windowLabel().get_text(), "11. mar. – 9. mai 2027");
  EXPECT_TRUE(c.returnFieldShown());
  for (Cabin cab : Cabin::allCases) {
    EXPECT_EQ(c.cabinChip(cab).selected(), cab == Cabin::business);
    EXPECT_EQ(c.cabinChip(cab).checkmark().get_visible(), cab == Cabin::business);
  }
  EXPECT_TRUE(c.searchButton().disabled()) << "no destination yet";
  EXPECT_FALSE(c.warningShown());
  EXPECT_EQ(c.captionLine().get_text(), "Legger til overvåker og sjekker med én gang");
  EXPECT_EQ(ui::screenBounds(c.originField()).width, 240);
  EXPECT_EQ(ui::screenBounds(c.divider()).width, ui::screenBounds(c).width);
  scene.shoot("first");
  ui::useDark(true);
  scene.shoot("first-dark");
}
