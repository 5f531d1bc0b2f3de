// The hits page on a seeded store: region sections and both flat orders through the segmented
// control, the card order following the journey order, the watcher and sold-out filters, the empty
// states, clearing after the confirmation, the refresh of the shared hits when the page appears
// and its cancellation when the page goes, reloads that update the journeys in place, and the
// filter bar wrapping its trailing controls rather than cutting a text.
#include <gtkmm/dropdown.h>
#include <gtkmm/popover.h>
#include <gtkmm/stringobject.h>

#include "HitsScene.hpp"
#include "RunTask.hpp"
#include "Uncut.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "views/hits/HitsPageView.hpp"

namespace ui = tv::test::ui;
using namespace tv::test::hits;
using tv::AppState;
using tv::Database;
using tv::HitsPage::Body;
using tv::HitsPage::SortOrder;
using tv::ui::HitsPageView;
using tv::ui::JourneySectionView;
using namespace std::chrono_literals;

namespace {

// Keeps the order that the page gives its sections in, so a comparison with a fixed vector checks
// both which journeys are shown and how they are sorted.
std::vector<std::string> journeyIds(HitsPageView& page) {
  std::vector<std::string> out;
  for (JourneySectionView* j : page.journeySections()) out.push_back(j->journey().id);
  return out;
}

// Reads the texts as raw UTF-8, flags included, so they compare directly with string literals. A
// body without region headings gives an empty vector.
std::vector<std::string> headings(HitsPageView& page) {
  std::vector<std::string> out;
  for (Gtk::Label* l : page.regionHeadings()) out.push_back(l->get_text().raw());
  return out;
}

// Returns an empty string when no row is selected or when the item is not a string object, because
// the cast then gives null. A lost selection shows up as a failed text comparison rather than a
// crash.
std::string selectedText(Gtk::DropDown& dd) {
  auto item = std::dynamic_pointer_cast<Gtk::StringObject>(dd.get_selected_item());
  return item ? std::string(item->get_string()) : std::string();
}

// Opens a drop-down with a click and clicks the row with `text` in its list. The pointer comes
// from above, as a hand would: the toolkit needs it to cross into the window after the last list.
void pick(Gtk::DropDown& dd, const std::string& text) {
  // The assertions in this helper return from the helper only, not from the test that called it.
  // After a failed pick the test goes on, so callers check the resulting selection or view state
  // themselves.
  ui::moveTo(dd, 0.5, -0.5);
  ui::spin(150ms);
  ui::click(dd);
  Gtk::Popover* pop = nullptr;
  // The popover is looked up again at each poll because it may be absent or unmapped at first. The
  // pointer lives outside the lambda and keeps the last result for the steps below.
  ASSERT_TRUE(ui::waitFor([&] {
    auto pops = findAll<Gtk::Popover>(dd);
    pop = pops.empty() ? nullptr : pops.front();
    return pop && pop->get_mapped();
  })) << "the list did not open";
  // A list that has just been mapped may not have its final layout yet. The click goes to the
  // row's place on the screen, so the layout has to come to rest first.
  ui::settle(*pop, 3);
  Gtk::Label* row = findLabel(*pop, text);
  ASSERT_NE(row, nullptr) << text;
  ui::click(*row);
  // The list has to be gone before the caller goes on, or its next click could land on the popover
  // instead of the page.
  ASSERT_TRUE(ui::waitFor([&] { return !pop->get_mapped(); }));
}

// Waits until the page has run the sync that the last change asked for.
void settlePage(HitsPageView& page) {
  // The spin comes first because settling alone could end before the pending sync has touched a
  // widget, and the checks would then read the old state.
  ui::spin(30ms);
  ui::settle(page);
}

}  // namespace

// Adds nothing to the shared fixture. The subclass gives these tests a suite name of their own, by
// which they can be filtered.
class HitsPageScene : public HitsSceneTest {};

// Checks the page before any click. The seed gives four journeys in three regions, and Asia holds
// two of them, so three headings stand over four sections.
TEST_F(HitsPageScene, OpensInRegionOrderWithEveryJourneyClosed) {
  Seeded s = seed();
  loadState();
  // Asserted before the page exists, since the page starts a refresh of its own when it appears. A
  // failure here points to the service or the loading, not to the page.
  ASSERT_EQ(AppState::shared().communityHits().size(), 1u) << "the service's shared hit is listed";
  auto shown = showPage("hits-page", 1000, 900);
  HitsPageView& page = shown->page;
  ui::Scene& scene = shown->scene;

  EXPECT_EQ(HitsPageView::navigationTitle(), "Treff");
  EXPECT_EQ(page.body(), Body::regionSections);
  EXPECT_EQ(headings(page), (std::vector<std::string>{"🇺🇸 USA & Canada", "🌏 Asia", "🇪🇺 Europa"}));
  EXPECT_EQ(journeyIds(page), (std::vector<std::string>{s.newYork, s.bangkokId, s.tokyoId, s.copenhagenId}));
  for (JourneySectionView* j : page.journeySections()) {
    EXPECT_FALSE(j->expanded()) << j->journey().id;
    EXPECT_FALSE(j->cardsBuilt()) << "cards wait for the first opening";
    EXPECT_DOUBLE_EQ(j->chevron().degrees(), 0.0);
  }
  auto& bar = page.filterBar();
  EXPECT_EQ(selectedText(bar.watcherPicker()), "Alle overvåkere");
  // The four seeded watchers and the row that stands for all of them make five.
  EXPECT_EQ(bar.watcherChoices().size(), 5u) << "every watcher, the paused one too";
  EXPECT_TRUE(bar.sortButton(SortOrder::region).get_active());
  EXPECT_EQ(selectedText(bar.cardOrderPicker()), "Avreisedato");
  EXPECT_FALSE(bar.hideSoldOutCheck().get_active());
  EXPECT_EQ(bar.count().get_text().raw(), "9 treff") << "eight stored hits and the fetched shared one";
  EXPECT_TRUE(bar.clearButton().get_sensitive());
  EXPECT_EQ(bar.cardOrderRow().get_tooltip_text().raw(), "Rekkefølgen på kortene i hver reisegruppe");
  EXPECT_EQ(bar.sortControl().get_width(), 320);
  EXPECT_LE(bar.watcherPicker().get_width(), 220);

  JourneySectionView* ny = page.journey(s.newYork);
  ASSERT_NE(ny, nullptr);
  EXPECT_EQ(ny->title().get_text().raw(), "Oslo ⇄ New York");
  EXPECT_EQ(page.journey(s.tokyoId)->title().get_text().raw(), "København → Tokyo");
  EXPECT_EQ(page.journey(s.bangkokId)->title().get_text().raw(), "København → Bangkok");
  scene.shoot("region");
  ui::useDark(true);
  scene.shoot("region-dark");
}

// A click on another journey order also sets the card order: the newest-first list brings "Nyest
// først", while the cheapest and region orders show "Avreisedato".
TEST_F(HitsPageScene, EachOrderThroughTheSegmentsAndTheCardOrderFollowing) {
  Seeded s = seed();
  loadState();
  auto shown = showPage("hits-page", 1000, 900);
  HitsPageView& page = shown->page;
  ui::Scene& scene = shown->scene;
  auto& bar = page.filterBar();

  ui::click(bar.sortButton(SortOrder::found));
  settlePage(page);
  EXPECT_EQ(page.body(), Body::journeyList);
  EXPECT_TRUE(page.regionHeadings().empty()) << "one flat list without headings";
  // The newest hit of a journey decides its place: New York 20 minutes, Bangkok 2 hours, Tokyo 4
  // hours, Copenhagen 5 hours. Bangkok's stored hit is 8 hours old, so it is the fetched shared
  // hit that lifts the journey above the other two.
  EXPECT_EQ(journeyIds(page), (std::vector<std::string>{s.newYork, s.bangkokId, s.tokyoId, s.copenhagenId}))
      << "newest hit first";
  EXPECT_EQ(selectedText(bar.cardOrderPicker()), "Nyest først");
  EXPECT_EQ(page.viewState().cardOrder, tv::HitsPage::CardOrder::found);
  scene.shoot("found");

  // A card order picked by hand holds until the journey order changes again.
  pick(bar.cardOrderPicker(), "Avreisedato");
  settlePage(page);
  EXPECT_EQ(page.viewState().cardOrder, tv::HitsPage::CardOrder::travel);
  // Puts the card order back to newest first before the next click. Left on "Avreisedato", the
  // check after the cheapest order would hold even if that click never touched the card order.
  pick(bar.cardOrderPicker(), "Nyest først");
  settlePage(page);
  ui::click(bar.sortButton(SortOrder::cheapest));
  settlePage(page);
  EXPECT_EQ(page.body(), Body::journeyList);
  // The lowest price in a journey decides: Copenhagen 10000, New York 35000 through its Newark
  // hit, Bangkok 55000 and Tokyo 75000.
  EXPECT_EQ(journeyIds(page), (std::vector<std::string>{s.copenhagenId, s.newYork, s.bangkokId, s.tokyoId}))
      << "fewest points first";
  EXPECT_EQ(selectedText(bar.cardOrderPicker()), "Avreisedato");
  EXPECT_TRUE(bar.sortButton(SortOrder::cheapest).get_active());
  EXPECT_FALSE(bar.sortButton(SortOrder::found).get_active());
  scene.shoot("cheapest");

  ui::click(bar.sortButton(SortOrder::region));
  settlePage(page);
  EXPECT_EQ(page.body(), Body::regionSections);
  EXPECT_EQ(headings(page).size(), 3u);
  EXPECT_EQ(selectedText(bar.cardOrderPicker()), "Avreisedato");
}

// The widget pointer is taken before the changes and compared after them. Equality shows that the
// page moved and updated the section instead of building a new one, which would have lost the open
// state.
TEST_F(HitsPageScene, AnOpenJourneyKeepsItsWidgetAndStaysOpenAcrossOrdersAndFilters) {
  Seeded s = seed();
  loadState();
  auto shown = showPage("hits-page", 1000, 900);
  HitsPageView& page = shown->page;
  JourneySectionView* ny = page.journey(s.newYork);
  ui::click(ny->headerButton());
  // Both conditions are needed to know that the section is fully open and at rest, so that the
  // next click does not meet a layout that is still moving.
  ASSERT_TRUE(ui::waitFor([&] { return ny->openProgress() == 1.0 && !ny->animating(); }, 3s));

  ui::click(page.filterBar().sortButton(SortOrder::found));
  settlePage(page);
  EXPECT_EQ(page.journey(s.newYork), ny) << "the same widget moved from its region into the flat list";
  EXPECT_TRUE(ny->expanded());
  ui::click(page.filterBar().hideSoldOutCheck());
  settlePage(page);
  EXPECT_TRUE(page.viewState().hideSoldOut);
  // Nine hits less the one sold-out record.
  EXPECT_EQ(page.filterBar().count().get_text().raw(), "8 treff");
  EXPECT_EQ(page.journey(s.newYork), ny);
  EXPECT_TRUE(ny->expanded());
  EXPECT_FALSE(ny->soldOutBadge().get_visible()) << "the hidden sold-out hit leaves every count";
  // The outbound group held hits 30, 32 and 35 days ahead. The last one is the sold-out record, so
  // two are left.
  EXPECT_EQ(ny->outGroup()->count().get_text().raw(), "2");
}

TEST_F(HitsPageScene, TheWatcherFilterDropsSharedHitsAndAnEmptyChoiceShowsTheFilterText) {
  Seeded s = seed();
  loadState();
  auto shown = showPage("hits-page", 1000, 900);
  HitsPageView& page = shown->page;
  ui::Scene& scene = shown->scene;
  auto& bar = page.filterBar();

  pick(bar.watcherPicker(), "USA-tur");
  settlePage(page);
  EXPECT_EQ(page.viewState().watcherFilter, s.usa);
  EXPECT_EQ(journeyIds(page), std::vector<std::string>{s.newYork});
  // Two hits on OSL-JFK, one of them sold out, one on OSL-EWR and one on JFK-OSL. The four make a
  // single journey because Newark is grouped with New York.
  EXPECT_EQ(bar.count().get_text().raw(), "4 treff");
  EXPECT_EQ(selectedText(bar.watcherPicker()), "USA-tur");
  scene.shoot("watcher");

  pick(bar.watcherPicker(), "OSL → BKK");
  settlePage(page);
  EXPECT_EQ(journeyIds(page), std::vector<std::string>{s.bangkokId}) << "the fetched shared hit is gone";
  // The journey had a stored and a fetched hit. Only the stored one carries this watcher's id.
  EXPECT_EQ(page.journey(s.bangkokId)->hitsBadge().get_text().raw(), "1 treff");

  // The stored Tokyo hit has search id -1, so it does not belong to the watcher named Tokyo.
  // Choosing that watcher therefore leaves nothing to show, although the store is not empty.
  pick(bar.watcherPicker(), "Tokyo");
  settlePage(page);
  EXPECT_EQ(page.body(), Body::emptyState);
  ASSERT_NE(page.emptyText(), nullptr);
  EXPECT_EQ(page.emptyText()->get_text().raw(), "Ingen treff matcher filtrene.");
  EXPECT_EQ(bar.count().get_text().raw(), "0 treff");
  EXPECT_TRUE(bar.clearButton().get_sensitive()) << "stored hits exist whatever the filter";
  scene.shoot("no-match");

  pick(bar.watcherPicker(), "Alle overvåkere");
  settlePage(page);
  EXPECT_EQ(page.viewState().watcherFilter, std::nullopt);
  EXPECT_EQ(bar.count().get_text().raw(), "9 treff");
}

// The text depends on the store, not on the filters: with no stored hit the page says that there
// are none yet, even where the chosen watcher is what removed the shared hit. The filter text
// needs a stored hit that is filtered away. The clear button follows the store too, so a lone
// fetched hit leaves it insensitive.
TEST_F(HitsPageScene, EmptyStates) {
  struct Case {
    const char* name;
    bool storeHits;      // one sold-out record in the store
    bool sharedHit;      // the service sends one shared hit
    bool hideSoldOut;
    bool chooseWatcher;
    Body body;
    const char* text;    // of the empty state, when it shows
    const char* count;
    bool canClear;
  };
  const Case cases[] = {
      {"nothing", false, false, false, false, Body::emptyState,
       "Ingen treff ennå. Når et søk finner ny saver-plass, dukker reisen opp her.", "0 treff", false},
      {"only-shared", false, true, false, false, Body::regionSections, nullptr, "1 treff", false},
      {"only-shared-watcher", false, true, false, true, Body::emptyState,
       "Ingen treff ennå. Når et søk finner ny saver-plass, dukker reisen opp her.", "0 treff", false},
      {"all-hidden", true, false, true, false, Body::emptyState, "Ingen treff matcher filtrene.", "0 treff", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t w = addWatcher("", "OSL", "BKK", false);
    if (c.storeHits) record(soldOutOf(w, "OSL-BKK", 20, "SK971", "business", 600));
    // SetUp does not reset the service's answer, so a shared hit from the case before has to be
    // taken out here. Otherwise the last case would count that hit instead of showing "0 treff".
    service.hits = nlohmann::json::array();
    if (c.sharedHit) service.hits.push_back(sharedHit("CPH-BKK", "København", "Bangkok", 20, "business", 7200, 60000));
    loadState();
    auto shown = showPage("hits-page", 1000, 500);
    HitsPageView& page = shown->page;
    ui::Scene& scene = shown->scene;
    if (c.hideSoldOut) ui::click(page.filterBar().hideSoldOutCheck());
    if (c.chooseWatcher) pick(page.filterBar().watcherPicker(), "OSL → BKK");
    settlePage(page);
    EXPECT_EQ(page.body(), c.body);
    if (c.text) {
      ASSERT_NE(page.emptyText(), nullptr);
      EXPECT_EQ(page.emptyText()->get_text().raw(), c.text);
    }
    EXPECT_EQ(page.filterBar().count().get_text().raw(), c.count);
    EXPECT_EQ(page.filterBar().clearButton().get_sensitive(), c.canClear);
    scene.shoot(std::string("empty-") + c.name);
    // The next case starts from a fresh store.
    TearDown();
    // Also needed after the last case, because the framework runs TearDown once more when the test
    // body ends and that call needs a fixture that is set up.
    SetUp();
  }
}

// The same confirmation is opened three times: cancelled by its button, cancelled by Escape and at
// last confirmed. The stored count stays at eight until the third.
TEST_F(HitsPageScene, ClearingAfterTheConfirmationEmptiesThePageAndTheStore) {
  Seeded s = seed();
  // Takes back the shared hit that the seed put into the service, so the page has nothing but the
  // eight stored hits to show.
  service.hits = nlohmann::json::array();
  loadState();
  // The count is taken before the extra row is written, so the check after the clearing expects
  // one more than this whatever the seed itself left in the table.
  const std::int64_t seen = seenRows();
  Database::shared().upsertSeen(s.usa, "fare", {"business"}, "label");
  auto shown = showPage("hits-page", 1000, 900);
  HitsPageView& page = shown->page;
  ui::Scene& scene = shown->scene;
  pick(page.filterBar().watcherPicker(), "USA-tur");
  settlePage(page);

  // Cancelling deletes nothing.
  ui::click(page.filterBar().clearButton());
  // The page has no confirmation object until the click has been handled, so the null check guards
  // the call after it. The object is gone again once the dialog closes, which is what the later
  // waits look for.
  ASSERT_TRUE(ui::waitFor([&] { return page.confirmation() && page.confirmation()->isOpen(); }));
  EXPECT_TRUE(page.viewState().confirmClear);
  auto* dialog = Glib::wrap(GTK_WIDGET(page.confirmation()->gobj()));
  ui::settle(*dialog, 3);
  EXPECT_NE(findLabel(*dialog, "Slette alle treff?"), nullptr);
  EXPECT_NE(findLabel(*dialog,
                      "Fjerner alle kortene fra listen. Overvåkerne beholdes, og nye treff varsles som før."),
            nullptr);
  // The dialog is a window of its own, not drawn into the scene's.
  ui::savePng(ui::render(*dialog), ui::screenshotDir() + "/hits-page-confirm.png");
  Gtk::Button* cancel = findButton(*dialog, "Avbryt");
  ASSERT_NE(cancel, nullptr);
  ui::click(*cancel);
  ASSERT_TRUE(ui::waitFor([&] { return page.confirmation() == nullptr; }));
  EXPECT_FALSE(page.viewState().confirmClear);
  EXPECT_EQ(storedHits(), 8);

  // Escape is a cancel too.
  ui::click(page.filterBar().clearButton());
  ASSERT_TRUE(ui::waitFor([&] { return page.confirmation() && page.confirmation()->isOpen(); }));
  ui::settle(*Glib::wrap(GTK_WIDGET(page.confirmation()->gobj())), 3);
  ui::press("Escape");
  ASSERT_TRUE(ui::waitFor([&] { return page.confirmation() == nullptr; }));
  EXPECT_EQ(storedHits(), 8);

  // Confirming with one watcher chosen deletes every watcher's hits and the shared ones.
  ui::click(page.filterBar().clearButton());
  ASSERT_TRUE(ui::waitFor([&] { return page.confirmation() && page.confirmation()->isOpen(); }));
  // The pointer from the first dialog is stale by now, since that confirmation has been closed and
  // dropped. It has to be fetched from the present one.
  dialog = Glib::wrap(GTK_WIDGET(page.confirmation()->gobj()));
  ui::settle(*dialog, 3);
  Gtk::Button* del = findButton(*dialog, "Slett alle treff");
  ASSERT_NE(del, nullptr);
  EXPECT_TRUE(del->has_css_class("destructive"));
  ui::click(*del);
  ASSERT_TRUE(ui::waitFor([&] { return page.confirmation() == nullptr; }));
  settlePage(page);
  EXPECT_EQ(storedHits(), 0);
  EXPECT_EQ(seenRows(), seen + 1) << "the seen fares stay";
  EXPECT_TRUE(AppState::shared().matches().empty());
  EXPECT_EQ(Database::shared().listSearches().size(), 4u) << "the watchers stay";
  // The filter still names the USA watcher, yet the page shows the text for an empty store,
  // because no stored hit is left for a filter to hide.
  EXPECT_EQ(page.viewState().watcherFilter, s.usa) << "the view state is left as it was";
  EXPECT_EQ(page.body(), Body::emptyState);
  ASSERT_NE(page.emptyText(), nullptr);
  EXPECT_EQ(page.emptyText()->get_text().raw(),
            "Ingen treff ennå. Når et søk finner ny saver-plass, dukker reisen opp her.");
  EXPECT_FALSE(page.filterBar().clearButton().get_sensitive());
  scene.shoot("cleared");
}

// Follows the refresh through three endings: it completes, the page is hidden while the answer is
// held back, and the page is destroyed while the answer is held back. In the last two the shared
// hits must stay as they were loaded.
TEST_F(HitsPageScene, TheRefreshRunsEachTimeThePageAppearsAndEndsWithThePage) {
  seed();
  loadState();
  ASSERT_EQ(AppState::shared().communityHits().size(), 1u);
  const std::string before = AppState::shared().communityHits().front().key;
  // loadState has already fetched once, so the test compares against this count rather than a
  // fixed number.
  const int fetchesBefore = service.fetches();
  ui::Scene scene("hits-page", 1000, 600);
  {
    HitsPageView page(AppState::shared());
    scene.setContent(page);
    scene.show();
    ASSERT_TRUE(ui::waitFor([&] { return !page.refreshing(); }));
    EXPECT_EQ(service.fetches(), fetchesBefore + 1) << "appearing fetched the shared hits";

    // Hidden while the service keeps its answer back: the refresh ends without a result.
    service.hold();
    // The page is already on the screen, so it has to be hidden before showing it counts as
    // appearing again. The hold is set first, or the answer could arrive before the page is
    // hidden.
    page.set_visible(false);
    page.set_visible(true);
    ASSERT_TRUE(ui::waitFor([&] { return service.waiting() == 1; })) << "appearing again fetched again";
    EXPECT_TRUE(page.refreshing());
    page.set_visible(false);
    EXPECT_TRUE(ui::waitFor([&] { return !page.refreshing(); })) << "leaving the screen cancels the refresh";
    // The service builds its answer when it is released, so this change reaches the held request.
    // If the page still took that answer, the one shared hit would vanish and the size check below
    // would fail.
    service.hits = nlohmann::json::array();  // what a late answer would have brought: nothing
    service.release();
    ui::spin(200ms);
    ASSERT_EQ(AppState::shared().communityHits().size(), 1u);
    EXPECT_EQ(AppState::shared().communityHits().front().key, before);

    // Gone while the refresh waits.
    service.hold();
    page.set_visible(true);
    ASSERT_TRUE(ui::waitFor([&] { return service.waiting() == 1; }));
    // The page is a local object that dies at the end of this block, while the window lives on. It
    // is taken out of the window first, and the request is still held when the page is destroyed.
    scene.window().unset_child();
  }
  // Gives the cancellation time to run before the answer is let go. The longer spin after the
  // release gives a late answer time to arrive, and the checks below would then see an empty list.
  ui::spin(100ms);
  service.release();
  ui::spin(300ms);
  ASSERT_EQ(AppState::shared().communityHits().size(), 1u) << "a cancelled refresh leaves the shared hits";
  EXPECT_EQ(AppState::shared().communityHits().front().key, before);
  EXPECT_EQ(AppState::shared().matches().size(), 8u);
}

// Compares widget pointers across reloads: after one that changes nothing, after one that adds a
// hit and after two that change the list of watchers.
TEST_F(HitsPageScene, AReloadUpdatesTheJourneysInPlace) {
  Seeded s = seed();
  loadState();
  auto shown = showPage("hits-page", 1000, 900);
  HitsPageView& page = shown->page;
  ui::Scene& scene = shown->scene;
  JourneySectionView* ny = page.journey(s.newYork);
  ui::click(ny->headerButton());
  ASSERT_TRUE(ui::waitFor([&] { return ny->openProgress() == 1.0 && !ny->animating(); }, 3s));

  // A reload that changed nothing leaves every journey widget, card and text as it was.
  auto sections = page.journeySections();
  auto cards = ny->outGroup()->grid().cards();
  std::vector<std::string> titles, found;
  for (auto* j : sections) titles.push_back(j->title().get_text().raw());
  for (auto* c : cards) found.push_back(c->foundText().get_text().raw());
  AppState::shared().reload();
  settlePage(page);
  EXPECT_EQ(page.journeySections(), sections);
  EXPECT_EQ(ny->outGroup()->grid().cards(), cards);
  for (std::size_t i = 0; i < sections.size(); ++i) EXPECT_EQ(sections[i]->title().get_text().raw(), titles[i]);
  for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->foundText().get_text().raw(), found[i]);

  // A new hit joins its open journey's widget.
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = s.usa; h.route = "OSL-JFK"; h.fromCity = "Oslo"; h.toCity = "New York"; h.points = 60000;
    h.dayOffset = 31; h.foundAgo = 5; h.flight = "SK925";
  })));
  AppState::shared().reload();
  settlePage(page);
  EXPECT_EQ(page.journey(s.newYork), ny);
  EXPECT_TRUE(ny->expanded());
  EXPECT_EQ(ny->outGroup()->count().get_text().raw(), "4");
  ASSERT_EQ(ny->outGroup()->grid().cards().size(), 4u);
  EXPECT_EQ(ny->outGroup()->grid().cards()[0], cards[0]) << "the cards that stayed are the same widgets";
  // With the new card in second place, the card for day 32 moves from index 1 to index 2 and must
  // still be the same widget.
  EXPECT_EQ(ny->outGroup()->grid().cards()[2], cards[1]);

  // The picker keeps its row across a refill, and shows none once the chosen watcher is gone.
  pick(page.filterBar().watcherPicker(), "København");
  settlePage(page);
  // A new watcher may shift the rows of the picker. The check below therefore compares the
  // selected text and not the row number.
  addWatcher("Aller først", "BGO", "LHR", false);
  AppState::shared().reload();
  settlePage(page);
  EXPECT_EQ(page.filterBar().watcherChoices().size(), 6u);
  EXPECT_EQ(selectedText(page.filterBar().watcherPicker()), "København");
  Database::shared().deleteSearch(s.copenhagen);
  AppState::shared().reload();
  settlePage(page);
  EXPECT_EQ(page.viewState().watcherFilter, s.copenhagen) << "only the bar writes the filter";
  // The filter names a watcher that no longer has a row, so the picker shows no selection instead
  // of falling back to the row for all watchers.
  EXPECT_EQ(page.filterBar().watcherPicker().get_selected(), GTK_INVALID_LIST_POSITION);
  EXPECT_EQ(page.body(), Body::emptyState);
  EXPECT_EQ(page.emptyText()->get_text().raw(), "Ingen treff matcher filtrene.");
  scene.shoot("deleted-watcher");
}

// Tries a window wider than the limit and one below it. At 1300 the column takes 1000 and leaves
// 150 on either side; at 900 it takes the whole width.
TEST_F(HitsPageScene, TheColumnIsAtMost1000WideAndCentred) {
  seed();
  loadState();
  struct Case {
    int width;
    int column;  // the column's width with its margins
  };
  for (Case c : {Case{1300, 1000}, Case{900, 900}}) {
    auto shown = showPage("hits-page", c.width, 500);
    HitsPageView& page = shown->page;
    ui::Scene& scene = shown->scene;
    ui::Rect win = ui::screenBounds(scene.window()), col = ui::screenBounds(page.column());
    // The measured bounds leave out the margins of 22 on either side, so 44 is added. A column of
    // 1000 measures 956.
    EXPECT_EQ(col.width + 44, c.column) << c.width;
    // Takes the left margin off again before comparing: at 1300 the column's outer edge lies 150
    // from the window's edge, at 900 it lies at 0. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(col.x - 22 - win.x, (c.width - c.column) / 2, 1) << "centred";
    EXPECT_EQ(ui::screenBounds(page.filterBar()).x, col.x);
    if (c.width == 1300) scene.shoot("wide");
  }
}

// At the main window's default size the controls from "Kort:" on move together onto a second line,
// the count and "Tøm treff" still at the trailing edge, and no text of the bar is cut; wide enough,
// the bar keeps its one line.
TEST_F(HitsPageScene, TheFilterBarWrapsItsTrailingControlsRatherThanCutting) {
  seed();
  loadState();
  struct Case {
    int width;
    std::size_t lines;
    const char* shot;
  };
  for (Case k : {Case{900, 2, "default-width"}, Case{1300, 1, "wide-bar"}}) {
    SCOPED_TRACE(k.shot);
    auto shown = showPage("hits-page", k.width, 600);
    auto& bar = shown->page.filterBar();
    ui::settle(shown->scene.window(), 3);
    EXPECT_EQ(selectedText(bar.watcherPicker()), "Alle overvåkere");
    // Comparing with an empty list rather than a count makes a failure print the texts that were
    // cut.
    EXPECT_EQ(ui::cutTexts(bar), std::vector<std::string>{});
    EXPECT_EQ(bar.lines(), k.lines);
    const ui::Rect b = ui::screenBounds(bar), sort = ui::screenBounds(bar.sortControl());
    const ui::Rect card = ui::screenBounds(bar.cardOrderRow()), count = ui::screenBounds(bar.count());
    const ui::Rect clear = ui::screenBounds(bar.clearButton()), picker = ui::screenBounds(bar.watcherPicker());
    // The trailing edge and the gap of 12 before the button are checked for both widths, since
    // they must hold whether the controls wrap or not.
    EXPECT_EQ(clear.x + clear.width, b.x + b.width) << "the button keeps to the trailing edge";
    EXPECT_EQ(count.x + count.width + 12, clear.x);
    EXPECT_EQ(sort.x, picker.x + picker.width + 12);
    if (k.lines == 1) {
      EXPECT_EQ(card.x, sort.x + sort.width + 12);
      // Centres are compared because the controls may differ in height, so their top edges need
      // not line up.
      EXPECT_NEAR(card.y + card.height / 2.0, sort.y + sort.height / 2.0, 1) << "centred on one line";
    } else {
      EXPECT_EQ(card.x, b.x) << "the second line starts at the bar's leading edge";
      EXPECT_GT(card.y, sort.y + sort.height);
      EXPECT_NEAR(count.y + count.height / 2.0, card.y + card.height / 2.0, 1);
    }
    shown->scene.shoot(k.shot);
    if (k.lines == 2) {
      ui::useDark(true);
      EXPECT_EQ(ui::cutTexts(bar), std::vector<std::string>{});
      shown->scene.shoot(std::string(k.shot) + "-dark");
      // Back to the light style, so the next width is not drawn dark.
      ui::useDark(false);
    }
  }
}
