// Trip cards in open journeys of a seeded store: a new card with its corner badge and green border,
// an older one, a sold-out record, shared hits, the direction badges (the hub leg home of a
// round trip is a return), the timeline's "+1", the booking button handing a website link to the
// launcher (and nothing else), and ages that move on only when the page syncs.
#include "HitsScene.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "support/LocaleNumber.hpp"
#include "views/actions/BookingOpener.hpp"
#include "views/hits/HitsPageView.hpp"
#include "views/tl/Theme.hpp"

namespace ui = tv::test::ui;
using namespace tv::test::hits;
using tv::AppState;
using tv::Match;
using tv::PaletteColor;
using tv::Tint;
using tv::ui::HitsPageView;
using tv::ui::JourneySectionView;
using tv::ui::TripCardView;
using namespace std::chrono_literals;

namespace {

// The hit of `journey` on `route` (its sold-out record when `soldOut`).
const Match* hitOn(const JourneySectionView& journey, const std::string& route, bool soldOut = false) {
  // The outward list is searched before the return list, and the first match wins. `rfind(route,
  // 0) == 0` is a prefix test, so a stored route that goes on after the airport pair still
  // matches. The result points into the journey's own list and is good only until that list is
  // rebuilt.
  for (const auto* list : {&journey.journey().out, &journey.journey().ret})
    for (const Match& m : *list)
      if (m.soldOut == soldOut && m.route.rfind(route, 0) == 0) return &m;
  return nullptr;
}

// Goes from route to hit to card by the hit's id. Null when no hit matches both the route and the
// sold-out flag.
TripCardView* cardOn(JourneySectionView& journey, const std::string& route, bool soldOut = false) {
  const Match* m = hitOn(journey, route, soldOut);
  return m ? journey.card(m->id) : nullptr;
}

// The weight of the font the label is drawn in, as its style gives it.
Pango::Weight weightOf(Gtk::Label& l) { return l.get_pango_context()->get_font_description().get_weight(); }

// Where the first line of `l`'s text stands in its window.
double textBaseline(Gtk::Label& l) {
  // The layout offsets place the text inside the label, padding included, so labels with different
  // padding can be compared. Pango gives the baseline in units of 1/1024 pixel: 15360 becomes
  // 15.0. Dividing by a double keeps the fraction.
  int x = 0, y = 0;
  l.get_layout_offsets(x, y);
  const graphene_point_t at{0.f, static_cast<float>(y + l.get_layout()->get_baseline() / double(PANGO_SCALE))};
  graphene_point_t out{};
  // Maps the point from the label's coordinates to the window's, the common ground for two labels.
  // -1 means that no mapping exists between them.
  if (!gtk_widget_compute_point(GTK_WIDGET(l.gobj()), GTK_WIDGET(l.get_root()->gobj()), &at, &out)) return -1;
  return out.y;
}

// Clicks the header and waits until the section is both fully open and at rest, since positions
// read during the animation would be passing ones. The ASSERT leaves only this helper when it
// fails; the calling test runs on.
void open(JourneySectionView& j) {
  ui::click(j.headerButton());
  ASSERT_TRUE(ui::waitFor([&] { return j.openProgress() == 1.0 && !j.animating(); }, 3s));
}

// While it lives, booking links land in `opened` instead of the real launcher. The launcher's
// lambda holds `this`, so the object must stay where it was built, and the destructor replaces the
// lambda before `opened` is gone.
struct Recording {
  std::vector<std::string> opened;
  Recording() {
    tv::setBookingLauncher([this](const std::string& url) { opened.push_back(url); });
  }
  ~Recording() { tv::setBookingLauncher({}); }
};

}  // namespace

class TripCardScene : public HitsSceneTest {};

TEST_F(TripCardScene, NewOldSoldOutAndSharedCards) {
  Seeded s = seed();
  // The state loads after the seeding and before the page is built, so the page's first content
  // already holds the seeded hits.
  loadState();
  auto shown = showPage("trip-card", 1000, 1150);
  HitsPageView& page = shown->page;
  ui::Scene& scene = shown->scene;
  JourneySectionView* ny = page.journey(s.newYork);
  open(*ny);

  TripCardView* fresh = cardOn(*ny, "OSL-JFK");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->title().get_text().raw(), "Oslo → New York");
  EXPECT_TRUE(fresh->title().has_css_class("tl-trip-cities"));
  EXPECT_TRUE(fresh->badge().get_visible());
  EXPECT_EQ(fresh->badge().get_text().raw(), "UTREISE");
  EXPECT_EQ(fresh->badge().look().text, tv::ui::Theme::resolve(tv::TL::accent));
  EXPECT_EQ(fresh->flight().get_text().raw(), "SK909");
  EXPECT_EQ(fresh->timeline().departTime().get_text().raw(), "14:05");
  EXPECT_EQ(fresh->timeline().departSub().get_text().raw(), "OSL · " + dayMonth(30));
  EXPECT_EQ(fresh->timeline().arriveTime().get_text().raw(), "16:30");
  EXPECT_EQ(fresh->timeline().arriveSub().get_text().raw(), "JFK · " + dayMonth(30));
  // The duration is time in the air, not the difference between the two clocks: 14:05 to 16:30
  // reads as 2 h 25 min, and New York's clock six hours behind Oslo's makes it 8 h 25 min.
  EXPECT_EQ(fresh->timeline().middle().get_text().raw(), "8t 25m · direkte");
  // The times bold; the sub-lines and the middle text in the caption-2 style's regular weight.
  EXPECT_EQ(weightOf(fresh->timeline().departTime()), Pango::Weight::BOLD);
  for (Gtk::Label* l : {&fresh->timeline().departSub(), &fresh->timeline().arriveSub(), &fresh->timeline().middle()})
    EXPECT_EQ(weightOf(*l), Pango::Weight::NORMAL) << l->get_text();
  EXPECT_FALSE(fresh->timeline().marker().get_visible());
  // The number goes through the same grouping helper as the rest of the suite's fares, so the
  // separator is not spelled out here. Two seats take the plural "seter"; the Newark card below
  // has the singular "sete".
  EXPECT_EQ(fresh->farePill().get_text().raw(), "Business · 2 seter · " + tv::groupedInteger(70000) + " poeng");
  EXPECT_TRUE(fresh->bookButton().get_visible());
  EXPECT_EQ(fresh->foundText().get_text().raw(), "Funnet for 30 min siden");
  EXPECT_TRUE(fresh->foundText().has_css_class("tl-found-fresh"));
  // The dot's colour follows the hit's age: success at 30 minutes here, warn at three hours on the
  // Newark card, and a half-strength secondary on the old card.
  EXPECT_EQ(fresh->content().found.dot, (Tint{PaletteColor::success}));
  EXPECT_TRUE(fresh->corner().get_visible());
  EXPECT_EQ(fresh->corner().get_text().raw(), "✦ NY");
  EXPECT_EQ(fresh->content().border, (Tint{PaletteColor::success, 0.45}));
  // The corner badge stands 8 past the card's top-trailing corner.
  ui::Rect card = ui::screenBounds(*fresh), corner = ui::screenBounds(fresh->corner());
  EXPECT_EQ(corner.x + corner.width, card.x + card.width + 8);
  EXPECT_EQ(corner.y, card.y - 8);
  // The header's texts stand on one baseline, the padded badge's included (within the pixel
  // that the toolkit rounds each label's baseline to).
  EXPECT_NEAR(textBaseline(fresh->badge()), textBaseline(fresh->title()), 2.0);
  EXPECT_NEAR(textBaseline(fresh->flight()), textBaseline(fresh->title()), 2.0);

  TripCardView* newark = cardOn(*ny, "OSL-EWR");
  ASSERT_NE(newark, nullptr);
  EXPECT_EQ(newark->farePill().get_text().raw(), "Økonomi · 1 sete · " + tv::groupedInteger(35000) + " poeng");
  EXPECT_FALSE(newark->bookButton().get_visible()) << "no booking link, no button";
  // The corner badge and the fresh style have different limits: at three hours the badge is still
  // there, while `tl-found-fresh` is already gone.
  EXPECT_TRUE(newark->corner().get_visible()) << "three hours old is still new";
  EXPECT_FALSE(newark->foundText().has_css_class("tl-found-fresh"));
  EXPECT_EQ(newark->content().found.dot, (Tint{PaletteColor::warn}));

  // The same route as the first card, so only the `soldOut` argument tells the two apart.
  TripCardView* sold = cardOn(*ny, "OSL-JFK", true);
  ASSERT_NE(sold, nullptr);
  // A sold-out card shows its route, day and flight as one line in place of the city names, which
  // is why its separate flight label is hidden further down.
  EXPECT_EQ(sold->title().get_text().raw(), "OSL-JFK " + day(35) + " · SK911");
  EXPECT_TRUE(sold->title().has_css_class("tl-trip-route"));
  EXPECT_EQ(sold->badge().get_text().raw(), "UTSOLGT");
  EXPECT_EQ(sold->badge().look().text, tv::ui::Theme::resolve(tv::TL::danger));
  // A flexible space between the route and the badge: "UTSOLGT" stands at the header's trailing
  // edge, inside the card's 18 points of padding, however short the route.
  const ui::Rect soldCard = ui::screenBounds(sold->card()), soldBadge = ui::screenBounds(sold->badge()),
                 route = ui::screenBounds(sold->title());
  EXPECT_EQ(soldBadge.x + soldBadge.width, soldCard.x + soldCard.width - 18);
  EXPECT_GT(soldBadge.x, route.x + route.width + 10 + 100) << "the badge does not sit against the route";
  EXPECT_FALSE(sold->flight().get_visible());
  EXPECT_TRUE(sold->soldOutText().get_visible());
  EXPECT_EQ(sold->soldOutText().get_text().raw(), "Business er ikke lenger tilgjengelig");
  EXPECT_FALSE(sold->timeline().get_visible());
  // Mapped, not visible: `get_visible` reads only the pill's own flag, while `get_mapped` is also
  // false when a parent is hidden.
  EXPECT_FALSE(sold->farePill().get_mapped());
  // The record is just 20 minutes old, so its age alone would not keep the badge away.
  EXPECT_FALSE(sold->corner().get_visible()) << "a sold-out record is never new";
  EXPECT_EQ(sold->content().border, (Tint{PaletteColor::danger, 0.35}));
  EXPECT_EQ(sold->foundText().get_text().raw(), "Funnet for 20 min siden");

  TripCardView* old = cardOn(*ny, "JFK-OSL");
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->badge().get_text().raw(), "HJEMREISE");
  EXPECT_EQ(old->badge().look().text, tv::ui::Theme::resolve(tv::TL::warn));
  // The arrival at 07:30 falls on the day after departure, hence "+1"; the first card lands on its
  // departure day and hides the marker.
  EXPECT_TRUE(old->timeline().marker().get_visible());
  EXPECT_EQ(old->timeline().marker().get_text().raw(), "+1");
  EXPECT_EQ(old->timeline().arriveTime().get_text().raw(), "07:30");
  EXPECT_FALSE(old->corner().get_visible());
  EXPECT_EQ(old->content().border, (Tint{PaletteColor::clear}));
  EXPECT_EQ(old->content().found.dot, (Tint{PaletteColor::secondary, 0.5}));
  ui::settle(page, 3);
  scene.shoot("usa");
  ui::useDark(true);
  scene.shoot("usa-dark");
}

TEST_F(TripCardScene, SharedHitsAndTheHubLegHome) {
  Seeded s = seed();
  loadState();
  auto shown = showPage("trip-card", 1000, 1150);
  HitsPageView& page = shown->page;
  ui::Scene& scene = shown->scene;
  // Each section comes to rest before the next header is clicked, so no click aims at a header
  // that is still moving.
  for (const std::string& id : {s.copenhagenId, s.tokyoId, s.bangkokId}) open(*page.journey(id));

  // An OSL→CPH round trip: the CPH-OSL leg is the way home.
  JourneySectionView* cph = page.journey(s.copenhagenId);
  EXPECT_EQ(cph->title().get_text().raw(), "Oslo ⇄ København");
  EXPECT_EQ(cardOn(*cph, "OSL-CPH")->badge().get_text().raw(), "UTREISE");
  TripCardView* home = cardOn(*cph, "CPH-OSL");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->badge().get_text().raw(), "HJEMREISE");
  EXPECT_EQ(cph->retGroup()->label().get_text().raw(), "HJEMREISE");

  TripCardView* stored = cardOn(*page.journey(s.tokyoId), "CPH-NRT");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->badge().get_text().raw(), "FELLESSKAP");
  EXPECT_EQ(stored->badge().look().text, tv::ui::Theme::resolve(tv::TL::secondary));

  JourneySectionView* bkk = page.journey(s.bangkokId);
  const Match *fetched = nullptr, *own = nullptr;
  // The conditional picks which pointer to set, sorting the hits into shared and own. With several
  // of a kind the last one stays; with none the pointer stays null and the asserts below stop the
  // test.
  for (const Match& m : bkk->journey().out) (m.isCommunity ? fetched : own) = &m;
  ASSERT_NE(fetched, nullptr);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(bkk->card(fetched->id)->badge().get_text().raw(), "FELLESSKAP");
  TripCardView* oneWay = bkk->card(own->id);
  ASSERT_NE(oneWay, nullptr);
  EXPECT_FALSE(oneWay->badge().get_visible()) << "a one-way watcher's hit has no direction badge";
  EXPECT_EQ(oneWay->farePill().get_text().raw(), "Premium · 2 seter · " + tv::groupedInteger(55000) + " poeng");
  EXPECT_EQ(oneWay->timeline().middle().get_text().raw(), "10t 50m · 1 stopp");
  ui::settle(page, 3);
  scene.shoot("shared");
  ui::useDark(true);
  scene.shoot("shared-dark");
}

TEST_F(TripCardScene, TheBookingButtonHandsOnlyAWebsiteLinkToTheLauncher) {
  const std::int64_t w = addWatcher("", "OSL", "JFK", false);
  const std::string good = "https://www.flysas.com/no-no/book/flights?search=OW_OSL-JFK-20260311_a1c0i0y0";
  // Both hits share watcher and route, so they fall in one journey. They differ in day, flight and
  // link.
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = w; h.route = "OSL-JFK"; h.fromCity = "Oslo"; h.toCity = "New York"; h.dayOffset = 20;
    h.flight = "SK909"; h.bookingURL = good;
  })));
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = w; h.route = "OSL-JFK"; h.fromCity = "Oslo"; h.toCity = "New York"; h.dayOffset = 21;
    // The host only begins with the airline's name; its domain is example.net. A check by prefix
    // or substring would let it through.
    h.flight = "SK911"; h.bookingURL = "https://flysas.com.example.net/book";
  })));
  // Empties the service's shared hits before the load, so the count of two cards below rests on
  // the recorded hits alone.
  service.hits = nlohmann::json::array();
  loadState();
  auto shown = showPage("trip-card", 1000, 700);
  HitsPageView& page = shown->page;
  ui::Scene& scene = shown->scene;
  // This test adds its own watcher and has no seeded journey id, so it finds the journey by the
  // key of its airport pair.
  JourneySectionView* j = page.journey(tv::HitsPage::pairKey({"OSL", "JFK"}));
  open(*j);
  auto cards = j->outGroup()->grid().cards();
  ASSERT_EQ(cards.size(), 2u);

  // In place before the first click and until the test ends, so both clicks are recorded.
  Recording rec;
  ui::click(cards[0]->bookButton());
  ASSERT_EQ(rec.opened.size(), 1u);
  EXPECT_EQ(rec.opened[0], good);
  EXPECT_EQ(cards[0]->foundText().get_text().raw(), "Funnet for 10 min siden") << "nothing on the card changes";

  ASSERT_TRUE(cards[1]->bookButton().get_visible()) << "the button shows for any well-formed link";
  ui::click(cards[1]->bookButton());
  // The list is never cleared between the clicks: a size still at 1 is the first click's link and
  // nothing from the second.
  EXPECT_EQ(rec.opened.size(), 1u) << "a link off the website opens nothing";
  scene.shoot("booking");
}

TEST_F(TripCardScene, AgesMoveOnOnlyWhenThePageSyncs) {
  const std::int64_t w = addWatcher("", "OSL", "JFK", false);
  record(hitOf(spec([&](HitSpec& h) {
    h.searchId = w; h.route = "OSL-JFK"; h.fromCity = "Oslo"; h.toCity = "New York"; h.dayOffset = 20;
    // 3596 seconds, or 59 min 56 s: still "59 min", with four seconds left to load, open the
    // section and make the first checks before the hour is reached.
    h.foundAgo = 3600 - 4;
  })));
  service.hits = nlohmann::json::array();
  loadState();
  auto shown = showPage("trip-card", 900, 600);
  HitsPageView& page = shown->page;
  JourneySectionView* j = page.journey(tv::HitsPage::pairKey({"OSL", "JFK"}));
  open(*j);
  TripCardView* card = j->outGroup()->grid().cards().at(0);
  ASSERT_EQ(card->foundText().get_text().raw(), "Funnet for 59 min siden");
  EXPECT_EQ(card->content().found.dot, (Tint{PaletteColor::success}));

  // At least 3596 + 5 = 3601 seconds old afterwards, so the hit has passed the hour while the card
  // still shows its old text.
  ui::spin(5s);
  EXPECT_EQ(card->foundText().get_text().raw(), "Funnet for 59 min siden") << "no view redraws itself on a timer";
  // The write comes before the reload, which can then pick it up.
  tv::Database::shared().markChecked(w, 1);  // a pass ends: the reload tells of the watcher's check
  AppState::shared().reload();
  ui::spin(50ms);
  EXPECT_EQ(card->content().found.dot, (Tint{PaletteColor::warn})) << "the page's sync brings the new age";
  // Checks only that the text is still a "Funnet" line and no longer counts in minutes, leaving
  // the exact wording past the hour open.
  EXPECT_EQ(card->foundText().get_text().raw().find("Funnet "), 0u);
  EXPECT_EQ(card->foundText().get_text().raw().find("min siden"), std::string::npos);
  EXPECT_FALSE(card->foundText().has_css_class("tl-found-fresh"));
  // Passing the hour takes the fresh style but not the corner badge.
  EXPECT_TRUE(card->corner().get_visible());
}
