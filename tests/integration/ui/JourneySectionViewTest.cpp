// A journey section on the hits page under a real pointer: closed and open in both directions with
// the chevron turning through the spring (at once under reduce motion), its header badges, and its
// trip cards in one or two columns by the width inside the card.
#include "HitsScene.hpp"
#include "state/AppState.hpp"
#include "support/LocaleNumber.hpp"
#include "views/hits/HitsPageView.hpp"
#include "views/hits/model/Journeys.hpp"
#include "views/tl/Theme.hpp"

namespace ui = tv::test::ui;
using namespace tv::test::hits;
using tv::AppState;
using tv::ui::HitsPageView;
using tv::ui::JourneySectionView;
using namespace std::chrono_literals;

// Adds nothing to the base fixture; it gives the tests their own suite name, while the store, the
// service and the page come from HitsSceneTest.
class JourneySectionScene : public HitsSceneTest {};

TEST_F(JourneySectionScene, OpensAndClosesWithTheChevronTurningThroughTheSpring) {
  Seeded s = seed();
  // Must follow seed(), which fills the store and the service; loadState() then brings both into
  // the shared application state that the page shows.
  loadState();
  auto shown = showPage("journey-section", 1000, 900);
  HitsPageView& page = shown->page;
  ui::Scene& scene = shown->scene;
  // The same pointer is used through opening and closing, so the section has to survive the
  // toggles rather than be rebuilt.
  JourneySectionView* ny = page.journey(s.newYork);
  ASSERT_NE(ny, nullptr);
  EXPECT_EQ(ui::screenBounds(*ny).height, ui::screenBounds(ny->headerButton()).height + 16 + 16)
      << "closed: the header and its padding";
  scene.shoot("closed");

  ui::click(ny->headerButton());
  EXPECT_TRUE(ny->expanded());
  // A click on the header also has to reach the page's view state, where open journeys are kept by
  // their id.
  EXPECT_TRUE(page.viewState().expandedJourneys.count(s.newYork));
  ASSERT_TRUE(ny->cardsBuilt());
  bool between = false;
  // Samples the animation while waiting for it to end. `between` latches once a single sample has
  // both the progress and the chevron clearly part-way, so a jump straight from 0 to 1 would leave
  // it false. At an even turn, progress 0.05 and 0.95 give 4.5 and 85.5 degrees, just inside the
  // limits of 4 and 86.
  ASSERT_TRUE(ui::waitFor([&] {
    double p = ny->openProgress();
    between = between || (p > 0.05 && p < 0.95 && ny->chevron().degrees() > 4 && ny->chevron().degrees() < 86);
    return !ny->animating();
  }, 3s));
  EXPECT_TRUE(between) << "the opening is animated";
  // The spring has to land on its end value, not merely near it, as the comparison allows only
  // rounding error.
  EXPECT_DOUBLE_EQ(ny->openProgress(), 1.0);
  EXPECT_DOUBLE_EQ(ny->chevron().degrees(), 90.0);
  ASSERT_NE(ny->outGroup(), nullptr);
  EXPECT_TRUE(ny->outGroup()->get_visible());
  EXPECT_EQ(ny->outGroup()->label().get_text().raw(), "UTREISE");
  EXPECT_EQ(ny->outGroup()->count().get_text().raw(), "3") << "sold-out records count in their group";
  EXPECT_TRUE(ny->retGroup()->get_visible());
  EXPECT_EQ(ny->retGroup()->label().get_text().raw(), "HJEMREISE");
  EXPECT_EQ(ny->retGroup()->count().get_text().raw(), "1");
  ui::settle(page, 3);
  scene.shoot("open");
  ui::useDark(true);
  scene.shoot("open-dark");
  ui::useDark(false);

  ui::click(ny->headerButton());
  // Checked without waiting: the logical state flips with the click, while the progress needs the
  // wait below to reach 0.
  EXPECT_FALSE(ny->expanded());
  EXPECT_FALSE(page.viewState().expandedJourneys.count(s.newYork));
  ASSERT_TRUE(ui::waitFor([&] { return !ny->animating(); }, 3s));
  EXPECT_DOUBLE_EQ(ny->openProgress(), 0.0);
  EXPECT_DOUBLE_EQ(ny->chevron().degrees(), 0.0);
  ui::settle(page, 2);
  EXPECT_EQ(ui::screenBounds(*ny).height, ui::screenBounds(ny->headerButton()).height + 32);

  // A one-direction journey shows its one group.
  JourneySectionView* bkk = page.journey(s.bangkokId);
  ui::click(bkk->headerButton());
  // Both conditions are needed, since a closed section that has not begun to move is not animating
  // either.
  ASSERT_TRUE(ui::waitFor([&] { return !bkk->animating() && bkk->openProgress() == 1.0; }, 3s));
  EXPECT_TRUE(bkk->outGroup()->get_visible());
  EXPECT_FALSE(bkk->retGroup()->get_visible());
  EXPECT_EQ(bkk->outGroup()->count().get_text().raw(), "2");
}

TEST_F(JourneySectionScene, UnderReduceMotionItOpensAndClosesAtOnce) {
  Seeded s = seed();
  loadState();
  auto shown = showPage("journey-section", 1000, 900);
  HitsPageView& page = shown->page;
  // Switched on after the page is shown, so the setting has to take effect on a section that
  // already exists.
  ui::useReduceMotion(true);
  JourneySectionView* ny = page.journey(s.newYork);
  ui::click(ny->headerButton());
  // There is no wait between the click and these checks; that is what proves the change happens at
  // once.
  EXPECT_DOUBLE_EQ(ny->openProgress(), 1.0);
  EXPECT_FALSE(ny->animating());
  EXPECT_DOUBLE_EQ(ny->chevron().degrees(), 90.0);
  ui::click(ny->headerButton());
  EXPECT_DOUBLE_EQ(ny->openProgress(), 0.0);
  EXPECT_DOUBLE_EQ(ny->chevron().degrees(), 0.0);
}

TEST_F(JourneySectionScene, HeaderBadges) {
  const std::int64_t w = addWatcher("", "OSL", "BKK", false);
  // All sold out: no active hit, no cheapest badge and no date span.
  record(soldOutOf(w, "OSL-BKK", 20, "SK971", "business", 600));
  // Unsold hits on two days; the 0-point hit does not count as cheapest.
  const std::int64_t u = addWatcher("", "OSL", "JFK", false);
  // This hit still counts elsewhere: it makes the badge read 2 hits and starts the date span at
  // day 3, while the cheapest price comes from the 45000-point hit on day 9.
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = u; h.route = "OSL-JFK"; h.fromCity = "Oslo"; h.toCity = "New York"; h.points = 0; h.dayOffset = 3;
  })));
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = u; h.route = "OSL-JFK"; h.fromCity = "Oslo"; h.toCity = "New York"; h.points = 45000;
    h.dayOffset = 9; h.flight = "SK925";
  })));
  // Set before loadState(), which does the fetch, so that the badges count only the records stored
  // above.
  service.hits = nlohmann::json::array();
  loadState();
  auto shown = showPage("journey-section", 1000, 400);
  HitsPageView& page = shown->page;
  ui::Scene& scene = shown->scene;

  JourneySectionView* bkk = page.journey(tv::HitsPage::pairKey({"OSL", "BKK"}));
  ASSERT_NE(bkk, nullptr);
  EXPECT_EQ(bkk->title().get_text().raw(), "OSL → BKK") << "a sold-out anchor has only its codes";
  EXPECT_EQ(bkk->hitsBadge().get_text().raw(), "0 treff");
  EXPECT_EQ(bkk->hitsBadge().look().text, tv::ui::Theme::resolve(tv::TL::secondary)) << "no active hit: secondary";
  EXPECT_TRUE(bkk->soldOutBadge().get_visible());
  EXPECT_EQ(bkk->soldOutBadge().get_text().raw(), "1 utsolgt");
  EXPECT_FALSE(bkk->cheapestBadge().get_visible());
  EXPECT_FALSE(bkk->dateSpan().get_visible());

  JourneySectionView* ny = page.journey(tv::HitsPage::pairKey({"OSL", "JFK"}));
  ASSERT_NE(ny, nullptr);
  EXPECT_EQ(ny->title().get_text().raw(), "Oslo → New York");
  EXPECT_EQ(ny->hitsBadge().get_text().raw(), "2 treff");
  EXPECT_EQ(ny->hitsBadge().look().text, tv::ui::Theme::resolve(tv::TL::success));
  EXPECT_EQ(ny->cheapestBadge().look().text, tv::ui::Theme::resolve(tv::TL::accent));
  EXPECT_FALSE(ny->soldOutBadge().get_visible());
  ASSERT_TRUE(ny->cheapestBadge().get_visible());
  // The expected text goes through groupedInteger, so the test does not fix a digit separator of
  // its own.
  EXPECT_EQ(ny->cheapestBadge().get_text().raw(), "fra " + tv::groupedInteger(45000) + " poeng");
  ASSERT_TRUE(ny->dateSpan().get_visible());
  EXPECT_EQ(ny->dateSpan().get_text().raw(), dayMonth(3) + " – " + dayMonth(9));
  scene.shoot("badges");
  ui::useDark(true);
  scene.shoot("badges-dark");
}

TEST_F(JourneySectionScene, OneColumnBelow772InsideTheCardAndTwoFromIt) {
  const std::int64_t w = addWatcher("USA", "OSL", "JFK", true);
  for (int i = 0; i < 3; ++i)
    record(hitOf(spec([&](HitSpec& h) {
      h.searchId = w; h.route = "OSL-JFK"; h.fromCity = "Oslo"; h.toCity = "New York"; h.points = 60000 + i;
      h.dayOffset = 10 + i; h.foundAgo = 7200.0 + i; h.flight = "SK90" + std::to_string(i);
    })));
  loadState();
  // The section alone, so that nothing but its own padding stands around the grid.
  tv::HitsPage::ViewState view;
  // Built straight from the shared state, without a page. `view` lives outside the loop below, so
  // the open state bound to it carries over from one pass to the next.
  auto journeys = tv::HitsPage::journeys(AppState::shared().matches(), AppState::shared().searches(), view);
  ASSERT_EQ(journeys.size(), 1u);
  struct Case {
    int gridWidth;
    int columns;
  };
  // 771 and 772 are the two sides of the limit: two cards of 380 and a gap of 12 make 772. Three
  // such cards and two gaps make 1164.
  for (Case c : {Case{771, 1}, Case{772, 2}, Case{600, 1}, Case{1164, 3}}) {
    SCOPED_TRACE(c.gridWidth);
    // The section's padding of 16 on each side is added back, so a grid of 772 needs a scene 804
    // wide.
    ui::Scene scene("journey-section", c.gridWidth + 2 * 16, 1100);
    JourneySectionView section(AppState::shared(), tv::HitsPage::expandedBinding(view, journeys[0].id));
    // Keeps the section at its own height instead of being stretched over the 1100 of the scene.
    section.set_valign(Gtk::Align::START);
    section.sync(journeys[0], tv::dateNow());
    scene.setContent(section);
    scene.show();
    ui::useReduceMotion(true);
    // Clicks only when closed: a section opened in an earlier pass may start open through `view`,
    // and another click would close it.
    if (!section.expanded()) ui::click(section.headerButton());
    ui::settle(section, 3);
    tv::ui::CardGrid& grid = section.outGroup()->grid();
    // The column count means something only at the exact width, so the pass stops here if the
    // padding has changed.
    ASSERT_EQ(grid.get_width(), c.gridWidth);
    EXPECT_EQ(grid.columns(), c.columns);
    auto cards = grid.cards();
    ASSERT_EQ(cards.size(), 3u);
    ui::Rect a = ui::screenBounds(*cards[0]), b = ui::screenBounds(*cards[1]);
    if (c.columns > 1) {
      EXPECT_EQ(a.y, b.y) << "side by side";
      EXPECT_EQ(b.x - (a.x + a.width), 12) << "12 between the columns";
      // For 772 this is (772 - 12) / 2 = 380, and for 1164 it is (1164 - 24) / 3 = 380.
      EXPECT_EQ(a.width, (c.gridWidth - 12 * (c.columns - 1)) / c.columns);
    } else {
      EXPECT_EQ(a.x, b.x) << "one below the other";
      EXPECT_EQ(b.y - (a.y + a.height), 12) << "12 between the rows";
      EXPECT_EQ(a.width, c.gridWidth);
    }
    if (c.gridWidth == 600) scene.shoot("one-column");
    if (c.gridWidth == 772) scene.shoot("two-columns");
    if (c.gridWidth == 1164) scene.shoot("three-columns");
    ui::useReduceMotion(false);
    // The section is declared after the scene and so is destroyed first; it is taken out here so
    // that the window no longer holds it by then.
    scene.window().unset_child();
  }
}
