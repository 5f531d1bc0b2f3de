// The search card's press of "Søk": the window warning with its caption and its two ways out,
// and a save that stores exactly one watcher in the real store, starts a pass over it and leaves
// the draft ready for the next watcher.
#include "BoardingPassSearchCardScene.hpp"

using namespace tv::test::card;
using tv::Cabin;

namespace {

// Round trip, only the return window moved, a destination typed, then "Søk": the warning shows.
void showWarning(ui::Scene& scene, BoardingPassSearchCard& c) {
  typeInto(c.destinationField(), "JFK");
  moveReturnStartOneDay(c);
  ASSERT_TRUE(c.draft().returnTouched());
  ui::click(c.searchButton());
  // Its showing slides in on the draft's spring.
  EXPECT_FALSE(c.warningShown()) << "shown at once, without its animation";
  ASSERT_TRUE(ui::waitFor([&] { return c.warningShown(); }));
  ui::settle(scene.window(), 3);
}

// The stored days: the outbound window's first and last, then the return window's.
std::vector<std::string> windowsOf(const tv::Search& w) {
  return {w.dateFrom, w.dateTo, w.returnDateFrom, w.returnDateTo};
}

const tv::Search* onlyWatcher(const std::vector<tv::Search>& all) { return all.size() == 1 ? &all.front() : nullptr; }

}  // namespace

TEST_F(SearchCardScene, TheWarningAndItsCaptionThenASecondPressSaves) {
  auto& c = showCard(kSceneHeight + 60);
  showWarning(scene(), c);
  EXPECT_TRUE(c.draft().windowWarning());
  EXPECT_TRUE(tv::Database::shared().listSearches().empty()) << "the first press saves nothing";
  EXPECT_EQ(c.warningText().get_text(),
            "⚠ Utreise-vinduet står på standard (11. mar. – 9. mai 2027) — du valgte bare hjemreise. "
            "Treffene følger utreise-vinduet.");
  EXPECT_EQ(c.warningButton().get_label(), "Bruk 12. mar. – 9. mai 2027 for utreisen også");
  EXPECT_EQ(c.captionLine().get_text(), "Trykk Søk igjen for å beholde standardvinduet");
  const auto lines = logLines();
  EXPECT_TRUE(contains(lines, "Soek trykket: origin='OSL' dest='JFK' rt=true touched(ut=false,hjem=true) warning=false"));
  EXPECT_TRUE(contains(lines, "submit -> viser inline-datovarsel"));
  // The text wraps within 420 points, its lines and the block at the button's trailing edge.
  ui::Rect text = ui::screenBounds(c.warningText()), button = ui::screenBounds(c.searchButton());
  EXPECT_LE(text.width, 420);
  EXPECT_GT(text.height, 20) << "two lines at least";
  EXPECT_EQ(text.x + text.width, button.x + button.width);
  EXPECT_EQ(ui::screenBounds(c.warningButton()).x + ui::screenBounds(c.warningButton()).width, button.x + button.width);
  scene().shoot("warning");
  ui::useDark(true);
  scene().shoot("warning-dark");

  // The second press keeps the default outbound window.
  ui::click(c.searchButton());
  const auto all = tv::Database::shared().listSearches();
  const tv::Search* w = onlyWatcher(all);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(windowsOf(*w), (std::vector<std::string>{"2027-03-11", "2027-05-09", "2027-03-12", "2027-05-09"}));
  // The save hides the warning at once: only its showing is animated.
  EXPECT_FALSE(c.warningShown());
  EXPECT_EQ(c.captionLine().get_text(), "Legger til overvåker og sjekker med én gang");
}

TEST_F(SearchCardScene, TheWarningsButtonSavesWithTheReturnWindowForBoth) {
  auto& c = showCard(kSceneHeight + 60);
  showWarning(scene(), c);
  ui::click(c.warningButton());
  const auto all = tv::Database::shared().listSearches();
  const tv::Search* w = onlyWatcher(all);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(windowsOf(*w), (std::vector<std::string>{"2027-03-12", "2027-05-09", "2027-03-12", "2027-05-09"}));
  // After the save the outbound change counts as the user's: the next watcher saves at once.
  EXPECT_TRUE(c.draft().outboundTouched());
  EXPECT_FALSE(c.draft().windowWarning());
  EXPECT_EQ(c.outboundField().windowLabel().get_text(), "12. mar. – 9. mai 2027");
  EXPECT_FALSE(c.warningShown()) << "its own action hides the warning at once";
}

TEST_F(SearchCardScene, SearchStoresOneWatcherAndStartsAPass) {
  auto& c = showCard();
  EXPECT_TRUE(c.searchButton().disabled());
  typeInto(c.destinationField(), " ");
  EXPECT_FALSE(c.searchButton().disabled()) << "a text of blanks counts as filled";
  typeInto(c.destinationField(), "jfk, ewr");

  // The options through their popover: a name, one stop fewer; a cabin more on its chip.
  ui::click(c.moreOptions());
  ASSERT_TRUE(ui::waitFor([&] { return c.moreOptions().open() && c.moreOptions().popover().get_mapped(); }));
  ui::settle(c.moreOptions().popover(), 3);
  ui::click(c.moreOptions().nameEntry());
  ui::type(" Påske i USA ");
  ui::click(c.moreOptions().stops().minus());
  ui::click(c.title());
  ASSERT_TRUE(ui::waitFor([&] { return !c.moreOptions().open(); }));
  ui::click(c.cabinChip(Cabin::economy));
  scene().shoot("filled");

  ui::click(c.searchButton());
  const auto all = tv::Database::shared().listSearches();
  const tv::Search* w = onlyWatcher(all);
  ASSERT_NE(w, nullptr) << "exactly one watcher";
  tv::Search want;
  want.id = w->id;
  want.name = " Påske i USA ";
  want.origin = "OSL";
  want.destination = "JFK,EWR";
  want.cabins = {"business", "economy"};
  want.minSeats = 1;
  want.maxStops = 1;
  want.dateFrom = want.returnDateFrom = "2027-03-11";
  want.dateTo = want.returnDateTo = "2027-05-09";
  want.includePartners = true;
  want.enabled = true;
  want.lastChecked = w->lastChecked;  // the pass may have checked it already
  want.lastFound = w->lastFound;
  EXPECT_EQ(*w, want);
  EXPECT_EQ(tv::AppState::shared().searches().size(), 1u) << "the state reloaded";
  EXPECT_TRUE(contains(logLines(), "Soek trykket: origin='OSL' dest='jfk, ewr' rt=true touched(ut=false,hjem=false) warning=false"));

  // The pass that the save started looks the new watcher up, through the scripted engine only.
  ASSERT_TRUE(ui::waitFor([&] { return !engine.runs.empty(); }, 10s));
  ASSERT_FALSE(engine.runs.front().empty());
  EXPECT_EQ(engine.runs.front().front().origin, "OSL");
  EXPECT_EQ(engine.runs.front().front().destination, "EWR");
  EXPECT_TRUE(ui::waitFor([] { return !tv::Worker::shared().isRunning(); }, 20s));

  // The name, the destination and the flags start afresh; the rest stays for the next watcher.
  const auto& d = c.draft();
  EXPECT_EQ(d.name(), "");
  EXPECT_EQ(d.destination(), "");
  EXPECT_FALSE(d.outboundTouched() || d.returnTouched() || d.windowWarning());
  EXPECT_EQ(d.origin(), "OSL");
  EXPECT_TRUE(d.roundTrip());
  EXPECT_EQ(d.cabins(), (std::set<std::string>{"business", "economy"}));
  EXPECT_EQ(d.minSeats(), 1);
  EXPECT_EQ(d.maxStops(), 1);
  EXPECT_TRUE(d.includePartners());
  EXPECT_EQ(c.destinationField().code(), "");
  EXPECT_EQ(c.moreOptions().options().name, "");
  EXPECT_EQ(c.moreOptions().options().maxStops, 1);
  EXPECT_EQ(c.outboundField().windowLabel().get_text(), "11. mar. – 9. mai 2027");
  EXPECT_TRUE(c.cabinChip(Cabin::economy).selected());
  EXPECT_TRUE(c.searchButton().disabled()) << "until a destination is typed";
  ui::settle(scene().window(), 3);
  scene().shoot("saved");
}
