// The boarding-pass search card driven as a person would: its first look with the notches whole,
// suggestions while typing in the origin, one way, the presets and cabin chips, the swap forth and
// back, the origin keeping its width under a long list, and the row of the date windows wrapping
// rather than cutting a text.
#include "BoardingPassSearchCardScene.hpp"
#include "Uncut.hpp"

using namespace tv::test::card;
using tv::Cabin;

TEST_F(SearchCardScene, FirstLook) {
  auto& c = showCard();
  EXPECT_EQ(c.title().get_text(), "Hvor vil du reise?");
  EXPECT_EQ(c.presetChip(0).label().get_text(), "🇺🇸 USA i business");
  EXPECT_EQ(c.presetChip(1).label().get_text(), "🌏 Asia i business");
  EXPECT_TRUE(c.tripPill(true).selected());
  EXPECT_FALSE(c.tripPill(false).selected());
  EXPECT_EQ(c.originField().code(), "OSL");
  EXPECT_EQ(c.originField().cityLine().get_text().raw(), city("OSL"));
  EXPECT_EQ(c.destinationField().code(), "");
  // The stage passes cardNow, a fixed 10 March 2027, to the card, so both labels stay the same
  // whatever day the test runs.
  EXPECT_EQ(c.outboundField().windowLabel().get_text(), "11. mar. – 9. mai 2027");
  EXPECT_EQ(c.returnField().windowLabel().get_text(), "11. mar. – 9. mai 2027");
  EXPECT_TRUE(c.returnFieldShown());
  // Walks the whole list of cabins, so a cabin selected beside business, or a checkmark that
  // disagrees with its chip, fails here.
  for (Cabin cab : Cabin::allCases) {
    EXPECT_EQ(c.cabinChip(cab).selected(), cab == Cabin::business);
    EXPECT_EQ(c.cabinChip(cab).checkmark().get_visible(), cab == Cabin::business);
  }
  EXPECT_TRUE(c.searchButton().disabled()) << "no destination yet";
  EXPECT_FALSE(c.warningShown());
  EXPECT_EQ(c.captionLine().get_text(), "Legger til overvåker og sjekker med én gang");
  EXPECT_EQ(ui::screenBounds(c.originField()).width, 240);
  EXPECT_EQ(ui::screenBounds(c.divider()).width, ui::screenBounds(c).width);
  // Each notch reaches 10 points beyond the card's side, drawn whole: outside the card its fill
  // covers the page 9 points out (inside its ring), and 20 points high.
  const ui::Image img = ui::render(scene().window());
  // The rendering is of the window alone, so the bounds are taken relative to the window before
  // they serve as pixel positions.
  const ui::Rect card = inWindow(scene(), c), div = inWindow(scene(), c.divider());
  // For a card at x 24 and 952 wide, the two columns are 23 on the left and 976 on the right,
  // since x + width is already one past the last column of the card.
  for (int first : {card.x - 1, card.x + card.width}) {  // the first pixel column outside the card
    SCOPED_TRACE(first);
    const int out = first < card.x ? -1 : 1;  // the direction away from the card
    // The reference colour is read a few pixels into the notch, on the divider's row. The page
    // colour is read 20 columns from the start column, which still lies inside the card's margin
    // of 24.
    const ui::Pixel fill = img.at(first + out * 3, div.y);
    EXPECT_FALSE(near(fill, img.at(first + out * 20, div.y))) << "the notch shows against the page";
    // Counts neighbouring columns that match the fill, going outwards from the card. A reach of 9
    // means offsets 0 to 8 match and offset 9 does not; the limit of 14 ends the loop if the
    // colour never changes.
    int reach = 0;
    while (reach < 14 && near(img.at(first + out * reach, div.y), fill)) ++reach;
    EXPECT_EQ(reach, 9);
    // The same count upwards and downwards, one column further out than the start. Neither count
    // includes the divider's own row, which is why the sum below adds 1.
    int up = 0, down = 0;
    while (up < 14 && near(img.at(first + out, div.y - up - 1), fill)) ++up;
    while (down < 14 && near(img.at(first + out, div.y + down + 1), fill)) ++down;
    EXPECT_GE(up + down + 1, 14) << "the notch is not cut at the card's edge";
  }
  scene().shoot("first");
  ui::useDark(true);
  scene().shoot("first-dark");
}

TEST_F(SearchCardScene, TypingInTheOriginShowsSuggestionsAndAClickPicks) {
  auto& c = showCard();
  auto& origin = c.originField();
  typeInto(origin, "os");
  ASSERT_TRUE(ui::waitFor([&] { return origin.dropdownShown() && origin.dropdown().get_mapped(); }));
  EXPECT_EQ(c.draft().origin(), "os");
  EXPECT_EQ(c.draft().focused(), tv::SearchDraft::Field::from);
  Gtk::Widget* focus = scene().window().get_focus();
  ASSERT_NE(focus, nullptr);
  // GTK puts the focus on the text widget inside an entry, so the test looks for the entry among
  // the ancestors instead of comparing the two widgets.
  EXPECT_TRUE(focus->is_ancestor(origin.entry())) << "the keyboard stays in the origin's entry";
  // A copy of the list: the pick below changes the text the suggestions follow, and rows[1].code
  // is still needed afterwards.
  const auto rows = origin.suggestionList().suggestions();
  // Has to stop the test when it fails, because rows[1] is read below.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows.front().code, tv::Airports::search("os", 6).front().code);
  // The pointer travels onto the second row (the first motion into the dropdown is its crossing).
  auto* row = origin.suggestionList().row(rows[1].code);
  ui::moveTo(*row, 0.2, 0.2);
  ui::moveTo(*row);
  ASSERT_TRUE(ui::waitFor([&] { return row->hovering(); }));
  scene().shootScreen("suggestions");

  ui::click(*row);
  EXPECT_EQ(origin.code(), rows[1].code);
  EXPECT_EQ(c.draft().origin(), rows[1].code);
  EXPECT_TRUE(ui::waitFor([&] { return !origin.dropdownShown(); }));
  EXPECT_EQ(c.draft().focused(), tv::SearchDraft::Field::from) << "a list-mode pick keeps the focus";

  ui::click(c.destinationField().entry());
  EXPECT_EQ(c.draft().focused(), tv::SearchDraft::Field::to);
  EXPECT_FALSE(origin.isFocused());
}

TEST_F(SearchCardScene, OneWayHidesTheReturnWindowAndKeepsItsDates) {
  auto& c = showCard();
  // Moves the return window off its default, so the later check can tell dates that were kept from
  // dates that were reset.
  moveReturnStartOneDay(c);
  EXPECT_EQ(c.returnField().windowLabel().get_text(), "12. mar. – 9. mai 2027");

  ui::click(c.tripPill(false));
  EXPECT_FALSE(c.draft().roundTrip());
  EXPECT_TRUE(c.tripPill(false).selected());
  EXPECT_FALSE(c.tripPill(true).selected());
  ASSERT_TRUE(ui::waitFor([&] { return !c.returnFieldShown(); })) << "the return field slides away";
  // The field's disappearance starts a new layout; the positions below are read only once it has
  // settled.
  ui::settle(scene().window(), 3);
  // The cabin column closes up next to the outbound field.
  ui::Rect out = ui::screenBounds(c.outboundField());
  // The chip's grandparent stands for the cabin column, so this check depends on how the chips are
  // nested: one more box around them would measure the wrong widget.
  EXPECT_EQ(ui::screenBounds(*c.cabinChip(Cabin::economy).get_parent()->get_parent()).x, out.x + out.width + 20);
  scene().shoot("one-way");

  ui::click(c.tripPill(true));
  ASSERT_TRUE(ui::waitFor([&] { return c.returnFieldShown(); }));
  EXPECT_EQ(c.returnField().windowLabel().get_text(), "12. mar. – 9. mai 2027") << "the return dates waited";

  // With reduce motion the field goes at once, without its slide.
  ui::useReduceMotion(true);
  ui::click(c.tripPill(false));
  // Checked at once, without waitFor, since a wait would also accept a field that slid away.
  EXPECT_FALSE(c.returnFieldShown());
}

TEST_F(SearchCardScene, PresetsAndCabinChips) {
  auto& c = showCard();
  // Each click toggles one chip. From business alone the set grows to business and economy, then
  // to all three with first, and the last click leaves economy and first.
  ui::click(c.cabinChip(Cabin::economy));
  ui::click(c.cabinChip(Cabin::first));
  ui::click(c.cabinChip(Cabin::business));
  EXPECT_EQ(c.draft().cabins(), (std::set<std::string>{"economy", "first"}));
  EXPECT_TRUE(c.cabinChip(Cabin::first).checkmark().get_visible());
  EXPECT_FALSE(c.cabinChip(Cabin::business).checkmark().get_visible());
  // One way is chosen so that the first preset has something to turn back: the loop expects round
  // trip, and business as the only cabin.
  ui::click(c.tripPill(false));

  struct Case {
    std::size_t chip;
    const char* name;
    const char* origin;
    const char* destination;
  };
  const Case cases[] = {
      {1, "Asia i business", "CPH", "BKK, HND, NRT, SIN, PVG"},
      {0, "USA i business", "OSL, CPH, AMS, CDG", "ATL, BOS, ORD, DTW, LAX, MSP, JFK, EWR, SLC, SFO, SEA, IAD"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The second preset is pressed over the first one's values, so its name and lists must replace
    // them, not add to them.
    ui::click(c.presetChip(k.chip));
    EXPECT_EQ(c.draft().name(), k.name);
    EXPECT_EQ(c.moreOptions().options().name, k.name);
    EXPECT_EQ(c.originField().code(), k.origin);
    EXPECT_EQ(c.destinationField().code(), k.destination);
    EXPECT_EQ(c.draft().cabins(), (std::set<std::string>{"business"}));
    EXPECT_TRUE(c.cabinChip(Cabin::business).selected());
    EXPECT_FALSE(c.cabinChip(Cabin::economy).selected());
    EXPECT_TRUE(c.tripPill(true).selected());
    EXPECT_EQ(c.outboundField().windowLabel().get_text(), "11. mar. – 9. mai 2027") << "windows stay";
    EXPECT_FALSE(c.searchButton().disabled());
  }
  EXPECT_TRUE(ui::waitFor([&] { return c.returnFieldShown(); }));
  ui::settle(scene().window(), 3);
  scene().shoot("preset");
}

TEST_F(SearchCardScene, TheSwapTurnsHalfATurnForthAndBack) {
  auto& c = showCard();
  typeInto(c.destinationField(), "ATL, BOS");

  // Only the first codes change places: OSL against ATL, BOS becomes ATL against OSL, BOS.
  // Swapping the first codes again restores both texts.
  ui::click(c.swapButton());
  EXPECT_EQ(c.originField().code(), "ATL");
  EXPECT_EQ(c.destinationField().code(), "OSL, BOS");
  EXPECT_TRUE(c.swapButton().turned());
  bool between = false;
  // The condition runs repeatedly while the arrows turn, so it also notes any angle strictly
  // between the two ends. An arrow that jumped straight to 180 would leave the flag false.
  ASSERT_TRUE(ui::waitFor([&] {
    between = between || (c.swapButton().angle() > 0 && c.swapButton().angle() < 180);
    return c.swapButton().angle() == 180;
  }));
  EXPECT_TRUE(between) << "the arrows turn through a spring";
  EXPECT_EQ(c.swapButton().get_tooltip_text(), "Bytt retning");
  scene().shoot("swap-once");

  ui::click(c.swapButton());
  EXPECT_EQ(c.originField().code(), "OSL");
  EXPECT_EQ(c.destinationField().code(), "ATL, BOS");
  EXPECT_FALSE(c.swapButton().turned());
  ASSERT_TRUE(ui::waitFor([&] { return c.swapButton().angle() == 0; }));
  scene().shoot("swap-twice");

  // With reduce motion the texts change places and the arrows never turn.
  ui::useReduceMotion(true);
  ui::click(c.swapButton());
  EXPECT_EQ(c.originField().code(), "ATL");
  EXPECT_EQ(c.destinationField().code(), "OSL, BOS");
  EXPECT_FALSE(c.draft().swapSpin());
  // The angle is already 0 here, so waiting for 0 would prove nothing; the pause gives a turn time
  // to show itself.
  ui::spin(200ms);
  EXPECT_EQ(c.swapButton().angle(), 0);
}

TEST_F(SearchCardScene, ALongOriginListKeepsTheFieldItsWidth) {
  auto& c = showCard();
  typeInto(c.originField(), "OSL, CPH, ARN, HEL, AMS, CDG, FRA, LHR, MUC, ZRH, BRU, VIE");
  ui::settle(scene().window(), 3);
  EXPECT_EQ(ui::screenBounds(c.originField()).width, 240);
  // The destination takes the rest of the row, up to the card's inner edge.
  ui::Rect swap = ui::screenBounds(c.swapButton()), dest = ui::screenBounds(c.destinationField());
  ui::Rect card = ui::screenBounds(c);
  EXPECT_EQ(dest.x, swap.x + swap.width + 12);
  // The 24 is the space between the row and the card's trailing edge.
  EXPECT_EQ(dest.x + dest.width, card.x + card.width - 24);
  EXPECT_EQ(swap.width, 34);
  EXPECT_EQ(swap.height, 34);
  scene().shoot("long-origin");
  // Empty, the field shows its placeholder within the same width.
  typeInto(c.originField(), "");
  ui::settle(scene().window(), 3);
  EXPECT_EQ(ui::screenBounds(c.originField()).width, 240);
  EXPECT_TRUE(c.searchButton().disabled());
}

// Where the row is too narrow, the cabins and the further options move together onto a second
// line and every text of the row shows whole; wide enough, the row keeps its one line with 20
// between the columns and their bottoms level.
TEST_F(SearchCardScene, TheRowOfDateWindowsWrapsRatherThanCutting) {
  struct Case {
    int width;
    bool roundTrip;
    std::size_t lines;
    const char* shot;
  };
  const Case cases[] = {
      {kDefaultContentWidth, true, 2, "default-width"},
      {kDefaultContentWidth, false, 1, "default-width-one-way"},
      {1200, true, 1, "wide"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.shot);
    auto& c = showCard(620, k.width);
    if (!k.roundTrip) {
      ui::click(c.tripPill(false));
      ASSERT_TRUE(ui::waitFor([&] { return !c.returnFieldShown(); }));
    }
    ui::settle(scene().window(), 3);
    EXPECT_EQ(ui::cutTexts(c.windowsRow()), std::vector<std::string>{});
    EXPECT_EQ(c.windowsRow().lines(), k.lines);
    Gtk::Widget& cabins = *c.cabinChip(Cabin::economy).get_parent()->get_parent();
    const ui::Rect out = ui::screenBounds(c.outboundField()), ret = ui::screenBounds(c.returnField());
    const ui::Rect cab = ui::screenBounds(cabins), more = ui::screenBounds(c.moreOptions());
    const ui::Rect row = ui::screenBounds(c.windowsRow());
    const ui::Rect last = k.roundTrip ? ret : out;
    EXPECT_EQ(cab.y + cab.height, more.y + more.height) << "cabins and options stay level";
    EXPECT_EQ(more.x, cab.x + cab.width + 20);
    if (k.lines == 1) {
      EXPECT_EQ(cab.x, last.x + last.width + 20);
      EXPECT_EQ(cab.y + cab.height, out.y + out.height) << "the columns share their bottom edge";
    } else {
      EXPECT_EQ(cab.x, row.x) << "the second line starts at the row's leading edge";
      Gtk::Widget& options = *c.moreOptions().get_parent()->get_parent();
      EXPECT_EQ(ui::screenBounds(options).y, out.y + out.height + 14) << "one line spacing below the windows";
      EXPECT_GT(cab.y, out.y + out.height);
      EXPECT_LE(more.x + more.width, row.x + row.width);
    }
    scene().shoot(k.shot);
    if (k.lines == 2) {
      ui::useDark(true);
      EXPECT_EQ(ui::cutTexts(c.windowsRow()), std::vector<std::string>{});
      scene().shoot(std::string(k.shot) + "-dark");
      ui::useDark(false);
    }
  }
}
