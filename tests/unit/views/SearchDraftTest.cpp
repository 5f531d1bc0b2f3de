// The search card's draft with an injected clock: defaults, presets, swap, trip type, cabins, the
// window warning with its second press and its action, and what a save stores and resets.
#include <gtest/gtest.h>

#include <glib.h>

#include <string>
#include <vector>

#include "LocaleGuard.hpp"
#include "models/DateFmt.hpp"
#include "views/search/model/SearchDraft.hpp"
#include "views/search/model/SearchDraftTexts.hpp"
#include "views/search/model/WatcherFormRules.hpp"

using tv::Cabin;
using tv::Date;
using tv::Search;
using tv::SearchDraft;

namespace {

// Builds an instant from local calendar fields, so the expected days hold in the machine's own
// time zone. GLib returns null for an impossible date, so callers must pass a real one. The
// GDateTime is owned here and released once its Unix time is read.
Date local(int y, int m, int d, int h = 12, int min = 0) {
  GDateTime* dt = g_date_time_new_local(y, m, d, h, min, 0);
  const Date t = static_cast<Date>(g_date_time_to_unix(dt));
  g_date_time_unref(dt);
  return t;
}

// Reduces an instant to its ISO day, for checks where the time of day does not matter.
std::string day(Date d) { return tv::DateFmt::iso.format(d); }

// A draft created on 10 March 2027 at 14:00 whose log lines and stored watchers are kept.
class Draft : public ::testing::Test {
protected:
  // Both lists are declared before the draft because its callbacks write to them. Members are
  // built in this order and destroyed in reverse, so the lists outlive the draft.
  std::vector<std::string> notes;
  std::vector<Search> stored;
  // The log line arrives as a view, and emplace_back() copies its text into a string that stays
  // valid after the call.
  SearchDraft draft{local(2027, 3, 10, 14), {[this](std::string_view l) { notes.emplace_back(l); },
                                             [this](const Search& s) { stored.push_back(s); }}};
};

}  // namespace

TEST(SearchDraftDefaults, WindowsRunFromOneToSixtyCalendarDaysAfterNow) {
  struct Case {
    Date now;
    const char* from;
    const char* to;
  };
  // From 10 March, 21 days reach 31 March, 51 reach 30 April and 60 reach 9 May. The two rows
  // close to midnight would fail if days were counted as 24 hours: 23:30 would slip to 10 May when
  // the clock goes forward, and 00:30 in October would fall back to 8 December.
  const Case cases[] = {
      {local(2027, 3, 10, 14), "2027-03-11", "2027-05-09"},
      {local(2027, 3, 10, 23, 30), "2027-03-11", "2027-05-09"},  // summer time begins inside the window
      {local(2027, 10, 10, 0, 30), "2027-10-11", "2027-12-09"},  // and ends inside this one
      {local(2026, 12, 31, 12), "2027-01-01", "2027-03-01"},     // across the year end
  };
  for (const auto& c : cases) {
    // A draft can be made from a clock value alone; the callbacks are optional.
    const SearchDraft d(c.now);
    EXPECT_EQ(day(d.dateFrom()), c.from);
    EXPECT_EQ(day(d.dateTo()), c.to);
    EXPECT_EQ(day(d.retFrom()), c.from);
    EXPECT_EQ(day(d.retTo()), c.to);
  }
}

TEST_F(Draft, StartsWithTheFormsDefaults) {
  EXPECT_TRUE(draft.roundTrip());
  EXPECT_EQ(draft.name(), "");
  EXPECT_EQ(draft.origin(), "OSL");
  EXPECT_EQ(draft.destination(), "");
  EXPECT_EQ(draft.cabins(), (std::set<std::string>{"business"}));
  EXPECT_EQ(draft.minSeats(), 1);
  EXPECT_EQ(draft.maxStops(), 2);
  EXPECT_TRUE(draft.includePartners());
  EXPECT_FALSE(draft.swapSpin() || draft.outboundTouched() || draft.returnTouched() || draft.windowWarning());
  EXPECT_FALSE(draft.focused().has_value());
  // The origin has a default, so the empty destination is what keeps the search disabled.
  EXPECT_TRUE(draft.searchDisabled());  // no destination yet
  EXPECT_EQ(tv::searchCaption(draft), "Legger til overvåker og sjekker med én gang");
}

TEST_F(Draft, SavedUnchangedAsARoundTrip) {
  draft.setDestination("JFK");
  draft.submit();
  ASSERT_EQ(stored.size(), 1u);
  // Fields not set here keep the record's own defaults, so the comparison also shows that the card
  // and the record agree on cabins, seats and stops.
  Search want;
  want.origin = "OSL";
  want.destination = "JFK";
  want.dateFrom = want.returnDateFrom = "2027-03-11";
  want.dateTo = want.returnDateTo = "2027-05-09";
  want.includePartners = true;  // the card's default, not the record's
  EXPECT_EQ(stored[0], want);
  // The log line shows the draft as it was when the button was pressed, before the save resets it.
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "Soek trykket: origin='OSL' dest='JFK' rt=true touched(ut=false,hjem=false) warning=false"}));
}

TEST_F(Draft, PresetsReplaceNameAirportsCabinsAndTripOnly) {
  for (const tv::SearchPreset& p : tv::kSearchPresets) {
    SearchDraft d(local(2027, 3, 10, 14));
    d.setRoundTrip(false);
    // Turning business off and first on leaves only first class, so the preset has to replace the
    // set and not add to it.
    d.toggleCabin(Cabin::business);
    d.toggleCabin(Cabin::first);
    d.setMinSeats(3);
    d.setMaxStops(0);
    d.setIncludePartners(false);
    d.setRetTo(local(2027, 6, 1));
    // The reset clears the mark left by setRetTo() but keeps the date, so the change to the return
    // start below is what brings up the warning.
    d.submit();  // one way: saves and resets
    d.setRoundTrip(true);
    d.setRetFrom(local(2027, 4, 1));
    d.submit();  // shows the warning
    ASSERT_TRUE(d.windowWarning());
    // Kept as exact instants, so even a shift within the same day would be noticed after the
    // preset.
    const Date from = d.dateFrom(), retTo = d.retTo();

    d.applyPreset(p);
    EXPECT_EQ(d.name(), p.name);
    EXPECT_EQ(d.origin(), p.origin);
    EXPECT_EQ(d.destination(), p.destination);
    EXPECT_EQ(d.cabins(), (std::set<std::string>{"business"}));
    EXPECT_TRUE(d.roundTrip());
    EXPECT_EQ(d.dateFrom(), from);
    EXPECT_EQ(d.retTo(), retTo);
    EXPECT_EQ(d.minSeats(), 3);
    EXPECT_EQ(d.maxStops(), 0);
    EXPECT_FALSE(d.includePartners());
    EXPECT_TRUE(d.windowWarning());  // a preset hides no warning
    EXPECT_TRUE(d.returnTouched());
  }
  EXPECT_EQ(tv::kSearchPresets[0].chip, "🇺🇸 USA i business");
  // These lists have blanks after the commas, and the draft shows them as they stand. The blanks
  // go when the draft is turned into a watcher.
  EXPECT_EQ(tv::kSearchPresets[0].origin, "OSL, CPH, AMS, CDG");
  EXPECT_EQ(tv::kSearchPresets[0].destination, "ATL, BOS, ORD, DTW, LAX, MSP, JFK, EWR, SLC, SFO, SEA, IAD");
  EXPECT_EQ(tv::kSearchPresets[1].chip, "🌏 Asia i business");
  EXPECT_EQ(tv::kSearchPresets[1].name, "Asia i business");
  EXPECT_EQ(tv::kSearchPresets[1].origin, "CPH");
  EXPECT_EQ(tv::kSearchPresets[1].destination, "BKK, HND, NRT, SIN, PVG");
}

TEST(SearchDraftSwap, OriginChangesPlaceWithTheFirstDestination) {
  struct Case {
    const char* origin;
    const char* dest;
    const char* origin1;
    const char* dest1;
    const char* origin2;
    const char* dest2;
  };
  // The first destination becomes the origin, and the whole origin text takes its place. In the
  // second row JFK moves out and "OSL, CPH" moves in before EWR. Swapping back takes only OSL, so
  // the result is "JFK, CPH, EWR" and not the starting point. Empty parts are dropped before the
  // others are trimmed, which is why a part of blanks survives as an empty one.
  const Case cases[] = {
      {"OSL", "ATL, BOS", "ATL", "OSL, BOS", "OSL", "ATL, BOS"},
      {"OSL, CPH", "JFK, EWR", "JFK", "OSL, CPH, EWR", "OSL", "JFK, CPH, EWR"},
      {"OSL", "", "", "OSL", "OSL", ""},
      {"OSL", "JFK, ,EWR", "JFK", "OSL, , EWR", "OSL", "JFK, , EWR"},  // a part of blanks stays, empty
      {"OSL", ",\tjfk ,,ewr", "jfk", "OSL, ewr", "OSL", "jfk, ewr"},    // trimmed, case as typed
  };
  for (const auto& c : cases) {
    SearchDraft d(local(2027, 3, 10, 14));
    d.setOrigin(c.origin);
    d.setDestination(c.dest);
    d.swap(false);
    EXPECT_EQ(d.origin(), c.origin1) << c.origin << " / " << c.dest;
    EXPECT_EQ(d.destination(), c.dest1) << c.origin << " / " << c.dest;
    // Each animated swap flips this flag, so it is true after the first and false after the
    // second. It does not say which way the airports stand.
    EXPECT_TRUE(d.swapSpin());
    d.swap(false);
    EXPECT_EQ(d.origin(), c.origin2) << c.origin << " / " << c.dest;
    EXPECT_EQ(d.destination(), c.dest2) << c.origin << " / " << c.dest;
    EXPECT_FALSE(d.swapSpin());
  }
}

TEST(SearchDraftSwap, ReduceMotionSwapsTheTextsButNeverTurnsTheSymbol) {
  SearchDraft d(local(2027, 3, 10, 14));
  d.setDestination("JFK");
  // With reduced motion the texts change but the flag keeps its value, so the symbol has nothing
  // to animate. The next normal swap flips it from there.
  d.swap(true);
  EXPECT_EQ(d.origin(), "JFK");
  EXPECT_EQ(d.destination(), "OSL");
  EXPECT_FALSE(d.swapSpin());
  d.swap(false);
  EXPECT_TRUE(d.swapSpin());
  EXPECT_FALSE(d.outboundTouched() || d.returnTouched() || d.windowWarning());
}

TEST_F(Draft, OneWayKeepsTheReturnDatesButSavesNoReturnWindow) {
  draft.setDestination("JFK");
  draft.setRetFrom(local(2027, 4, 2));
  draft.setRetTo(local(2027, 4, 20));
  // The return dates stay in the draft and are left out only when the watcher is built. Switching
  // back to a round trip therefore brings them up again, even after a save.
  draft.setRoundTrip(false);
  draft.submit();  // one way: no warning
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].returnDateFrom, "");
  EXPECT_EQ(stored[0].returnDateTo, "");
  EXPECT_FALSE(stored[0].isRoundTrip());
  draft.setRoundTrip(true);
  EXPECT_EQ(day(draft.retFrom()), "2027-04-02");
  EXPECT_EQ(day(draft.retTo()), "2027-04-20");
}

TEST_F(Draft, CabinChipsToggleAndNoCabinSavesBusiness) {
  draft.toggleCabin(Cabin::economy);
  EXPECT_TRUE(draft.hasCabin(Cabin::economy));
  EXPECT_TRUE(draft.hasCabin(Cabin::business));
  // toSearch() builds the watcher without saving or resetting, so it can be read between two
  // toggles.
  EXPECT_EQ(draft.toSearch().cabins, (std::set<std::string>{"business", "economy"}));
  draft.toggleCabin(Cabin::economy);
  draft.toggleCabin(Cabin::business);
  // The draft itself may have no cabin. The fallback to business is applied in toSearch(), so the
  // chips can all be shown as off.
  EXPECT_TRUE(draft.cabins().empty());
  EXPECT_EQ(draft.toSearch().cabins, (std::set<std::string>{"business"}));
}

TEST_F(Draft, ADateChangeIsAnotherLocalDay) {
  const Date from = draft.dateFrom();
  // The date entries hand over local midnight; the same day is no change.
  EXPECT_FALSE(draft.setDateFrom(local(2027, 3, 11, 0)));
  // One minute before midnight is still 9 May, the default end. The setter returns false, keeps
  // the old instant and marks nothing as touched.
  EXPECT_FALSE(draft.setRetTo(local(2027, 5, 9, 23, 59)));
  EXPECT_EQ(draft.dateFrom(), from);
  EXPECT_FALSE(draft.outboundTouched() || draft.returnTouched());
  // Midnight on 10 May is another day, so the setter returns true and marks the outbound window
  // only. The two directions are tracked apart because the warning depends on which one was
  // changed.
  EXPECT_TRUE(draft.setDateTo(local(2027, 5, 10, 0)));
  EXPECT_TRUE(draft.outboundTouched());
  EXPECT_FALSE(draft.returnTouched());
  EXPECT_TRUE(draft.setRetFrom(local(2027, 3, 12, 0)));
  EXPECT_TRUE(draft.returnTouched());
}

TEST_F(Draft, OnlyTheReturnChangedWarnsOnceThenTheSecondPressSaves) {
  draft.setDestination("JFK");
  // The return start moves from the default 11 March while the outbound window is left alone, the
  // one combination that warns.
  draft.setRetFrom(local(2027, 4, 1, 0));
  draft.submit();
  EXPECT_TRUE(stored.empty());
  EXPECT_TRUE(draft.windowWarning());
  // The first line still says warning=false because it is written before the press is judged. The
  // second line then tells why nothing was stored.
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "Soek trykket: origin='OSL' dest='JFK' rt=true touched(ut=false,hjem=true) warning=false",
                       "submit -> viser inline-datovarsel"}));
  EXPECT_EQ(tv::searchCaption(draft), "Trykk Søk igjen for å beholde standardvinduet");

  // With the warning already showing, the same press counts as consent: it saves the default
  // outbound window and clears the flags.
  draft.submit();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].dateFrom, "2027-03-11");  // the default outbound window
  EXPECT_EQ(stored[0].dateTo, "2027-05-09");
  EXPECT_EQ(stored[0].returnDateFrom, "2027-04-01");
  EXPECT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[2], "Soek trykket: origin='OSL' dest='JFK' rt=true touched(ut=false,hjem=true) warning=true");
  EXPECT_FALSE(draft.outboundTouched() || draft.returnTouched() || draft.windowWarning());
}

TEST_F(Draft, PressesThatSaveAtOnce) {
  struct Case {
    const char* what;
    bool roundTrip;
    bool changeReturn;
    bool changeOutbound;
  };
  // A press warns only if the trip is a round trip, the return was changed, the outbound was not
  // and no warning is showing yet. Each row breaks at least one of the first three conditions.
  const Case cases[] = {
      {"one way, only the return changed", false, true, false},
      {"round trip, return then outbound changed", true, true, true},
      {"round trip, nothing changed", true, false, false},
      {"round trip, only the outbound changed", true, false, true},
  };
  for (const auto& c : cases) {
    // The rows share the fixture's list, so it is emptied to let each row expect exactly one save.
    stored.clear();
    // Each row needs its own draft, since flags and dates would carry over. The log callback is
    // left empty, which submit() accepts.
    SearchDraft d(local(2027, 3, 10, 14), {{}, [this](const Search& s) { stored.push_back(s); }});
    d.setDestination("JFK");
    d.setRoundTrip(c.roundTrip);
    if (c.changeReturn) d.setRetTo(local(2027, 4, 30));
    if (c.changeOutbound) d.setDateFrom(local(2027, 3, 20));
    d.submit();
    EXPECT_EQ(stored.size(), 1u) << c.what;
    EXPECT_FALSE(d.windowWarning()) << c.what;
  }
}

TEST_F(Draft, ChangingTheOutboundHidesTheWarningAndAOneWaySwitchKeepsIt) {
  draft.setDestination("JFK");
  draft.setRetFrom(local(2027, 4, 1));
  draft.submit();
  ASSERT_TRUE(draft.windowWarning());
  draft.setRoundTrip(false);
  // The warning is a stored flag, not worked out from the trip type, so it is still there when the
  // user switches back.
  EXPECT_TRUE(draft.windowWarning());  // the trip type alone never hides it
  draft.setRoundTrip(true);
  // Moving the outbound window settles what the warning asked. The flag goes at once, without a
  // press.
  draft.setDateFrom(local(2027, 3, 15));
  EXPECT_FALSE(draft.windowWarning());
  EXPECT_TRUE(draft.outboundTouched());
  // Both windows are now touched, so this press saves without a new warning.
  draft.submit();
  EXPECT_EQ(stored.size(), 1u);
}

TEST_F(Draft, TheWarningShownThenOneWayThePressSaves) {
  draft.setDestination("JFK");
  draft.setRetFrom(local(2027, 4, 1));
  draft.submit();
  // The warning is still showing at this point, but a one-way trip has no return window to
  // disagree with, so the next press saves.
  draft.setRoundTrip(false);
  draft.submit();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_FALSE(stored[0].isRoundTrip());
}

TEST_F(Draft, TheWarningsActionSavesTheReturnWindowForBothDirections) {
  draft.setDestination("JFK");
  draft.setRetFrom(local(2027, 4, 1, 0));
  draft.setRetTo(local(2027, 4, 15, 0));
  draft.submit();
  ASSERT_TRUE(draft.windowWarning());
  // The label is built from the return window, the dates the action will use for the outbound.
  EXPECT_EQ(tv::windowWarningButtonText(draft), "Bruk 1. apr. – 15. apr. 2027 for utreisen også");
  // The action saves by itself, with no further submit(). The stored watcher has the return
  // window's days in both directions.
  draft.useReturnWindowForOutbound();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].dateFrom, "2027-04-01");
  EXPECT_EQ(stored[0].dateTo, "2027-04-15");
  EXPECT_EQ(stored[0].returnDateFrom, "2027-04-01");
  EXPECT_EQ(stored[0].returnDateTo, "2027-04-15");
  // First the save clears the flags, then the outbound change marks the moved window.
  EXPECT_TRUE(draft.outboundTouched());
  EXPECT_FALSE(draft.returnTouched());
  EXPECT_FALSE(draft.windowWarning());
  // The moved window stays in the draft after the save, so the next watcher starts from it.
  EXPECT_EQ(day(draft.dateFrom()), "2027-04-01");
}

TEST_F(Draft, TheWarningsActionWithEqualDaysChangesNothing) {
  draft.setDestination("JFK");
  const Date from = draft.dateFrom();
  // The return window moved and came back: touched, yet on the outbound window's days.
  draft.setRetFrom(local(2027, 4, 1, 0));
  // Back on 11 March the dates match the outbound window again, but the touched mark records that
  // a change was made and is not taken back.
  draft.setRetFrom(local(2027, 3, 11, 0));
  draft.submit();
  ASSERT_TRUE(draft.windowWarning());
  draft.useReturnWindowForOutbound();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].dateFrom, "2027-03-11");
  // The days are equal, so taking over the return window is no date change. The exact instant
  // stays and the outbound is not marked, unlike in the test above.
  EXPECT_EQ(draft.dateFrom(), from);
  EXPECT_FALSE(draft.outboundTouched() || draft.returnTouched() || draft.windowWarning());
}

TEST_F(Draft, SaveCleansTheCodesKeepsTheNameAndResetsPartOfTheDraft) {
  draft.setName("  Høstferie i Asia ");
  draft.setOrigin(" osl , cph");
  draft.setDestination("bkk,\thnd, sin");
  draft.setRoundTrip(true);
  draft.toggleCabin(Cabin::first);
  draft.setMinSeats(2);
  draft.setMaxStops(1);
  draft.setIncludePartners(false);
  // The outbound is changed as well as the return, so the single submit() below saves at once
  // instead of warning.
  draft.setDateFrom(local(2026, 12, 20));
  draft.setDateTo(local(2027, 1, 5));
  draft.setRetFrom(local(2027, 1, 10));
  draft.setFocused(SearchDraft::Field::to);
  draft.submit();

  ASSERT_EQ(stored.size(), 1u);
  const Search& s = stored[0];
  EXPECT_EQ(s.id, 0);
  EXPECT_EQ(s.name, "  Høstferie i Asia ");
  // Blanks are removed and letters raised only in the stored copy; the draft's own text is checked
  // further down.
  EXPECT_EQ(s.origin, "OSL,CPH");
  EXPECT_EQ(s.destination, "BKK,\tHND,SIN");  // a tab stays
  EXPECT_EQ(s.cabins, (std::set<std::string>{"business", "first"}));
  EXPECT_EQ(s.minSeats, 2);
  EXPECT_EQ(s.maxStops, 1);
  EXPECT_EQ(s.dateFrom, "2026-12-20");
  EXPECT_EQ(s.dateTo, "2027-01-05");
  EXPECT_EQ(s.returnDateFrom, "2027-01-10");
  // The return end was never set, so it still has the default made from the draft's clock.
  EXPECT_EQ(s.returnDateTo, "2027-05-09");
  EXPECT_FALSE(s.includePartners);
  EXPECT_TRUE(s.enabled);
  EXPECT_FALSE(s.lastChecked.has_value());
  EXPECT_EQ(s.lastFound, 0);

  // A save empties the name and the destination and clears the marks. Airports of origin, dates,
  // cabins, seats, stops and the partner choice stay for the next watcher.
  EXPECT_EQ(draft.name(), "");
  EXPECT_EQ(draft.destination(), "");
  EXPECT_TRUE(draft.searchDisabled());
  EXPECT_FALSE(draft.outboundTouched() || draft.returnTouched() || draft.windowWarning());
  EXPECT_EQ(draft.origin(), " osl , cph");  // kept as typed
  EXPECT_TRUE(draft.roundTrip());
  EXPECT_EQ(day(draft.dateFrom()), "2026-12-20");
  EXPECT_EQ(day(draft.retFrom()), "2027-01-10");
  EXPECT_EQ(draft.cabins(), (std::set<std::string>{"business", "first"}));
  EXPECT_EQ(draft.minSeats(), 2);
  EXPECT_EQ(draft.maxStops(), 1);
  EXPECT_FALSE(draft.includePartners());
}

TEST_F(Draft, BlanksCountAsFilledAndSaveAsEmpty) {
  draft.setOrigin(" ");
  draft.setDestination("  ");
  // The check looks at the typed text, not at the cleaned codes, so one blank is enough to enable
  // the search although the stored code is empty.
  EXPECT_FALSE(draft.searchDisabled());
  draft.submit();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].origin, "");
  EXPECT_EQ(stored[0].destination, "");
}

TEST_F(Draft, WarningTextsNameBothWindowsWithTheEndsYearOnly) {
  draft.setDateFrom(local(2026, 12, 20));
  draft.setDateTo(local(2027, 1, 5));
  // The texts are built from the draft's dates alone, so they can be read without a press or a
  // warning showing. The year stands once, after the end date, even when the window starts in the
  // year before.
  EXPECT_EQ(tv::windowWarningText(draft),
            "⚠ Utreise-vinduet står på standard (20. des. – 5. jan. 2027) — du valgte bare hjemreise. "
            "Treffene følger utreise-vinduet.");
  EXPECT_EQ(tv::windowWarningButtonText(draft), "Bruk 11. mar. – 9. mai 2027 for utreisen også");
}

TEST(WatcherFormRules, SavedCodeList) {
  struct Case {
    const char* typed;
    const char* saved;
  };
  // Only plain spaces are removed, and letters are raised by Unicode rules, so one letter can
  // become two, as in STRASSE. Tabs, empty parts and codes of another length pass through
  // unchanged.
  const Case cases[] = {
      {" osl , cph", "OSL,CPH"}, {"osl,\tcph", "OSL,\tCPH"}, {"OSL,,ba", "OSL,,BA"},
      {"oslo", "OSLO"},          {"", ""},                    {"   ", ""},
      {"straße", "STRASSE"},     {"osl\u00a0cph", "OSL\u00a0CPH"},  // only U+0020 goes
  };
  for (const auto& c : cases) EXPECT_EQ(tv::savedCodeList(c.typed), c.saved) << c.typed;
}

TEST(WatcherFormRules, SavedCodeListIgnoresATurkishLocale) {
  // Under Turkish rules a small i becomes a dotted capital İ, which would turn sin into a code
  // that matches no airport. The letters here all include an i for that reason.
  LocaleGuard tr("tr_TR.UTF-8");
  if (!tr.active()) GTEST_SKIP() << "tr_TR.UTF-8 not generated";
  EXPECT_EQ(tv::savedCodeList("sin, iad, lis"), "SIN,IAD,LIS");
  SearchDraft d(local(2027, 3, 10, 14));
  d.setDestination("mia");
  // The same check through toSearch(), the way a typed destination gets into a stored watcher.
  EXPECT_EQ(d.toSearch().destination, "MIA");
}
