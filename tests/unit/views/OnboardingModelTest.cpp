// The onboarding's step states and texts, and the watcher each ready-made button stores.
#include <gtest/gtest.h>

#include "LocalTime.hpp"
#include "views/onboarding/model/OnboardingModel.hpp"

namespace {

namespace O = tv::Onboarding;
using O::StepState;

// The rows pin three rules. Step one is done once the login was opened and its window is closed
// again. Step two is done as soon as one watcher exists, whatever step one says; without watchers
// it is active after step one is done and upcoming before. Step three is done in every row.
TEST(OnboardingModel, StepStates) {
  struct Case {
    const char* what;
    bool loginOpened, windowOpen;
    std::size_t watchers;
    StepState one, two;
  };
  const Case cases[] = {
      {"first start", false, false, 0, StepState::active, StepState::upcoming},
      {"window open after the button", true, true, 0, StepState::active, StepState::upcoming},
      {"window closed, signed in or not", true, false, 0, StepState::done, StepState::active},
      {"window opened elsewhere", false, true, 0, StepState::active, StepState::upcoming},
      {"a watcher stored", true, false, 1, StepState::done, StepState::done},
      {"watchers before the login", false, false, 3, StepState::active, StepState::done},
      {"watchers, window open", true, true, 2, StepState::active, StepState::done},
  };
  for (const auto& c : cases) {
    // Adds the row's description to a failure in the checks below, which otherwise show only the
    // two states.
    SCOPED_TRACE(c.what);
    auto s = O::steps(c.loginOpened, c.windowOpen, c.watchers);
    EXPECT_EQ(s[0].state, c.one);
    EXPECT_EQ(s[1].state, c.two);
    EXPECT_EQ(s[2].state, StepState::done);
  }
}

TEST(OnboardingModel, StepTexts) {
  auto s = O::steps(false, false, 0);
  // The step carries the texts for both its finished and its open look even while it is active, so
  // the state only selects between them.
  EXPECT_EQ(s[0], (O::Step{1, StepState::active, "Koble til EuroBonus",
                           "Tilkoblet — søkene kjører nå skjult i bakgrunnen.",
                           "Innlogget hos SAS — én gang, i et synlig vindu."}));
  EXPECT_EQ(s[1].number, 2);
  EXPECT_EQ(s[1].title, "Velg din første rute");
  EXPECT_EQ(s[1].text, "Start med en ferdig pakke — eller bygg din egen etterpå.");
  EXPECT_EQ(s[2], (O::Step{3, StepState::done, "Varsling",
                           "Skrivebordsvarsler er på som standard — du trenger ikke gjøre noe.", ""}));
  // Only 1 takes the singular; 0 and 3 both take the plural.
  EXPECT_EQ(O::routeDoneText(1), "1 overvåker er i gang — første sjekk kjører allerede.");
  EXPECT_EQ(O::routeDoneText(3), "3 overvåkere er i gang — første sjekk kjører allerede.");
  EXPECT_EQ(O::routeDoneText(0), "0 overvåkere er i gang — første sjekk kjører allerede.");
  // The watcher count given to steps() ends up in the second step's finished text, here 12.
  EXPECT_EQ(O::steps(true, false, 12)[1].doneText, "12 overvåkere er i gang — første sjekk kjører allerede.");
}

TEST(OnboardingModel, PresetsStoreTheirOwnRoutes) {
  // Stops the test here on a wrong size, since the lines below index both entries.
  ASSERT_EQ(O::kPresets.size(), 2u);
  EXPECT_EQ(O::kPresets[0].label, "🇺🇸 USA i business");
  EXPECT_EQ(O::kPresets[0].name, "USA i business");
  EXPECT_EQ(O::kPresets[0].origin, "OSL");
  // The codes are joined by commas without blanks, the form in which presetSearch() puts them in
  // the watcher unchanged.
  EXPECT_EQ(O::kPresets[0].dests, "JFK,EWR,ORD,IAD,SFO,LAX,BOS,MIA");
  EXPECT_EQ(O::kPresets[1].label, "🌏 Asia i business");
  EXPECT_EQ(O::kPresets[1].name, "Asia i business");
  EXPECT_EQ(O::kPresets[1].origin, "CPH");
  EXPECT_EQ(O::kPresets[1].dests, "BKK,HND,NRT,SIN,PVG");
}

TEST(OnboardingModel, PresetWatcherOnNewYearsEve) {
  const auto& p = O::kPresets[0];
  // The clock is passed in, so the dates are fixed. From 31 December 2024 the window opens one day
  // later, on 1 January, and closes 60 days later: 31 days reach 31 January, 59 reach 28 February
  // and 60 reach 1 March.
  tv::Search s = O::presetSearch(p.name, p.origin, p.dests, tv::test::localTime(2024, 12, 31, 9, 30));
  EXPECT_EQ(s.id, 0);
  EXPECT_EQ(s.name, "USA i business");
  EXPECT_EQ(s.origin, "OSL");
  EXPECT_EQ(s.destination, "JFK,EWR,ORD,IAD,SFO,LAX,BOS,MIA");
  EXPECT_EQ(s.cabins, (std::set<std::string>{"business"}));
  EXPECT_EQ(s.minSeats, 1);
  EXPECT_EQ(s.maxStops, 2);
  EXPECT_EQ(s.dateFrom, "2025-01-01");
  EXPECT_EQ(s.dateTo, "2025-03-01");
  // The return window has the same days as the outbound one, and being filled in is what goes with
  // a round trip.
  EXPECT_EQ(s.returnDateFrom, "2025-01-01");
  EXPECT_EQ(s.returnDateTo, "2025-03-01");
  // Partner flights are off for these watchers, unlike in the search card's draft, which starts
  // with them on.
  EXPECT_FALSE(s.includePartners);
  EXPECT_TRUE(s.enabled);
  EXPECT_FALSE(s.lastChecked.has_value());
  EXPECT_EQ(s.lastFound, 0);
  EXPECT_TRUE(s.isRoundTrip());
}

TEST(OnboardingModel, WindowsAcrossTheSummerTimeChange) {
  // 60 days from late evening on 1 March cross the change to summer time on 30 March.
  tv::Search s = O::presetSearch("x", "CPH", "BKK", tv::test::localTime(2025, 3, 1, 23, 30));
  EXPECT_EQ(s.dateFrom, "2025-03-02");
  // Counting calendar days gives 30 April. Adding 60 times 24 hours to 23:30 would land at 00:30
  // on 1 May once the clock has moved forward, one day too late.
  EXPECT_EQ(s.dateTo, "2025-04-30");
}

TEST(OnboardingModel, LookOfEachState) {
  auto done = O::look(StepState::done), active = O::look(StepState::active), upcoming = O::look(StepState::upcoming);
  EXPECT_TRUE(done.checkmark);
  EXPECT_EQ(done.circleFill, tv::TL::successBg);
  EXPECT_EQ(done.numberTint, tv::TL::success);
  EXPECT_FALSE(done.accentBorder);
  EXPECT_EQ(done.opacity, 1.0);
  EXPECT_FALSE(active.checkmark);
  EXPECT_TRUE(active.accentBorder);
  // Tints are compared before a scheme is chosen, so this fixes the factor on the brand colour and
  // not a resolved value.
  EXPECT_EQ(active.circleFill, tv::TL::brand.times(0.12));
  EXPECT_EQ(active.numberTint, tv::TL::brand);
  EXPECT_FALSE(upcoming.checkmark);
  EXPECT_FALSE(upcoming.accentBorder);
  EXPECT_EQ(upcoming.opacity, 0.55);
  EXPECT_EQ(upcoming.circleFill, tv::TL::primary.times(0.06));
  EXPECT_EQ(upcoming.numberTint, tv::TL::secondary);
}

}  // namespace
