// The trip card's derived values at the age thresholds, its found texts, header badges, fare text,
// sold-out text and booking button; and the one new-hit rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HitFixtures.hpp"
#include "models/TimeFmt.hpp"
#include "support/LocaleNumber.hpp"
#include "views/hits/model/NewHit.hpp"
#include "views/hits/model/TripCardModel.hpp"

namespace {

using tv::Badge;
using tv::Match;
using tv::PaletteColor;
using tv::Tint;
using tvtest::hit;
namespace TC = tv::TripCard;

// Afternoon, so twelve hours back is still the same local day.
const tv::Date kNow = tvtest::localTime(2025, 3, 12, 15, 0);

// A negative age puts the find time after kNow. Watcher 1 and the route are the same for each age,
// so only the time differs between cases.
Match foundAgo(double seconds) { return hit(1, 1, "OSL-JFK", kNow - seconds); }

// Two independent scales meet here. The fresh colour changes at one hour and at six hours, while
// the new rule, the border and the corner badge change together at twelve hours.
TEST(TripCardModel, AgeColourNewRuleAndBorderAtTheThresholds) {
  const Tint success{PaletteColor::success}, warn{PaletteColor::warn}, faded{PaletteColor::secondary, 0.5};
  const Tint green{PaletteColor::success, 0.45}, clear{PaletteColor::clear};
  struct Case {
    double ago;
    Tint fresh;
    bool isNew;
    Tint border;
  };
  // Each threshold belongs to the older side: 3599 is still success and 3600 is warn, 21599 is
  // warn and 21600 faded, 43199 is new and 43200 is not. A hit can therefore be faded and new at
  // the same time, as between 21600 and 43199 seconds.
  const Case cases[] = {
      {-300, success, true, green},  // found "later" than now: clock skew
      {0, success, true, green},        {3599, success, true, green},  {3600, warn, true, green},
      {3601, warn, true, green},        {21599, warn, true, green},    {21600, faded, true, green},
      {21601, faded, true, green},      {43199, faded, true, green},   {43200, faded, false, clear},
      {43201, faded, false, clear},     {86400 * 3, faded, false, clear},
  };
  for (const auto& c : cases) {
    Match m = foundAgo(c.ago);
    EXPECT_EQ(TC::freshColor(m, kNow), c.fresh) << c.ago;
    EXPECT_EQ(tv::isNewHit(m, kNow), c.isNew) << c.ago;
    EXPECT_EQ(TC::borderColor(m, kNow), c.border) << c.ago;
    // The badge must appear exactly when the hit counts as new, so the card can't disagree with
    // the rule used elsewhere.
    EXPECT_EQ(TC::cornerBadge(m, kNow).has_value(), c.isNew) << c.ago;
  }
  EXPECT_EQ(TC::cornerBadge(foundAgo(10), kNow), (Badge{"✦ NY", PaletteColor::success, true}));
}

TEST(TripCardModel, SoldOutIsNeverNewAndHasARedBorder) {
  // Thirty seconds old, well within twelve hours, so only the sold-out flag can be what stops it
  // from counting as new.
  Match m = tvtest::soldOut(1, 1, "2025-03-12-OSL-JFK-SK1", kNow - 30);
  EXPECT_FALSE(tv::isNewHit(m, kNow));
  EXPECT_FALSE(TC::cornerBadge(m, kNow));
  EXPECT_EQ(TC::borderColor(m, kNow), (Tint{PaletteColor::danger, 0.35}));
  EXPECT_EQ(TC::freshColor(m, kNow), Tint{PaletteColor::success});  // the found line still shows its age
}

TEST(TripCardModel, FoundTextsInTheOrderOfTheRules) {
  struct Case {
    double ago;
    std::string want;
  };
  // 43201 seconds before 15:00 is 02:59:59 on the same date, so a hit that is no longer new can
  // still be one found today.
  const tv::Date t3600 = kNow - 3600, t43201 = kNow - 43201;
  // Under a minute, or in the future, reads "akkurat nå"; under an hour gives whole minutes
  // rounded down, so 119 seconds is 1 min and 3599 is 59 min. From 3600 on the clock time takes
  // over.
  const Case cases[] = {
      {-300, "Funnet akkurat nå"},
      {0, "Funnet akkurat nå"},
      {59, "Funnet akkurat nå"},
      {60, "Funnet for 1 min siden"},
      {119, "Funnet for 1 min siden"},
      {3599, "Funnet for 59 min siden"},
      {3600, "Funnet i dag " + tv::TimeFmt::shortTime(t3600)},
      {43201, "Funnet i dag " + tv::TimeFmt::shortTime(t43201)},
  };
  for (const auto& c : cases) EXPECT_EQ(TC::foundText(foundAgo(c.ago), kNow), c.want) << c.ago;
}

TEST(TripCardModel, FoundTextOfEarlierDaysInTheUsersTimeLocale) {
  // The month names come from the time locale, so the test needs this one set. The guard lives
  // until the end of the test, and a machine without the locale skips it instead of failing.
  tvtest::ScopedLocale nb(LC_TIME, "nb_NO.UTF-8");
  if (!nb.ok()) GTEST_SKIP() << "nb_NO.UTF-8 is not generated";
  // Twenty past midnight makes the calendar day matter: a hit from 20:05 is little more than four
  // hours old, yet belongs to yesterday and gets a date.
  const tv::Date now = tvtest::localTime(2025, 3, 12, 0, 20);
  EXPECT_EQ(TC::foundText(hit(1, 1, "OSL-JFK", tvtest::localTime(2025, 3, 11, 20, 5)), now), "Funnet 11. mar. 20:05");
  EXPECT_EQ(TC::foundText(hit(1, 1, "OSL-JFK", tvtest::localTime(2025, 1, 4, 9, 30)), now), "Funnet 4. jan. 09:30");
  // Forty minutes ago, yesterday evening: the minutes come first.
  EXPECT_EQ(TC::foundText(hit(1, 1, "OSL-JFK", now - 2400), now), "Funnet for 40 min siden");
  // The opposite case: about fourteen hours old but on the same calendar date, so it still reads
  // "i dag".
  EXPECT_EQ(TC::foundText(hit(1, 1, "OSL-JFK", tvtest::localTime(2025, 3, 12, 0, 1)), tvtest::localTime(2025, 3, 12, 14, 5)),
            "Funnet i dag 00:01");
}

// Inside the hour the dot and the text share one colour. From 3600 seconds the dot keeps following
// the age colour, while the text turns to a dimmed secondary and loses its weight.
TEST(TripCardModel, FoundLineIsEmphasisedOnlyWithinTheHour) {
  auto fresh = TC::foundLine(foundAgo(30), kNow);
  EXPECT_EQ(fresh.dot, Tint{PaletteColor::success});
  EXPECT_EQ(fresh.textTint, Tint{PaletteColor::success});
  EXPECT_TRUE(fresh.semibold);
  auto older = TC::foundLine(foundAgo(3600), kNow);
  EXPECT_EQ(older.dot, Tint{PaletteColor::warn});
  EXPECT_EQ(older.textTint, (Tint{PaletteColor::secondary, 0.7}));
  EXPECT_FALSE(older.semibold);
}

TEST(TripCardModel, HeaderBadges) {
  // Watcher 2 differs from watcher 1 only in being one-way, which shows that the direction badges
  // belong to round trips. Watcher 3 starts in BGO, so its hit from CPH doesn't leave from the
  // watcher's own origin.
  const std::vector<tv::Search> searches = {tvtest::watcher(1, "OSL", "JFK", true), tvtest::watcher(2, "OSL", "JFK", false),
                                            tvtest::watcher(3, "BGO", "JFK", true)};
  const Badge out{"UTREISE", PaletteColor::accent, false}, home{"HJEMREISE", PaletteColor::warn, false};
  const Badge sharedBadge{"FELLESSKAP", PaletteColor::secondary, false};
  struct Case {
    const char* what;
    Match m;
    std::optional<Badge> badge;
  };
  // The badge depends on the watcher found by the hit's id: without a match, as for id 7, there is
  // no direction to show. Shared hits are decided before that lookup, so the one stored under id 1
  // gets "FELLESSKAP" and not "UTREISE".
  const Case cases[] = {
      {"outbound", hit(1, 1, "OSL-JFK"), out},
      {"return", hit(1, 1, "JFK-OSL"), home},
      {"from the hub", hit(1, 3, "CPH-JFK"), out},
      {"one-way watcher", hit(1, 2, "OSL-JFK"), std::nullopt},
      {"gone watcher", hit(1, 7, "OSL-JFK"), std::nullopt},
      {"fetched shared hit", tvtest::shared(1, 0, "OSL-JFK"), sharedBadge},
      {"stored shared hit under a watcher id that exists", tvtest::shared(1, 1, "OSL-JFK"), sharedBadge},
  };
  for (const auto& c : cases) EXPECT_EQ(TC::header(c.m, searches).badge, c.badge) << c.what;

  Match m = hit(1, 1, "OSL-JFK");
  m.fromCity = "Oslo";
  m.toCity = "New York";
  m.flight = "SK909";
  // An available hit builds its title from the city names and shows the flight number separately.
  EXPECT_EQ(TC::header(m, searches), (TC::Header{"Oslo → New York", false, out, std::string("SK909")}));
  Match sold = tvtest::soldOut(2, 1, "2025-03-12-OSL-JFK-SK909");
  // A sold-out hit shows its stored route text as the title. That text already holds the flight,
  // so the separate flight field stays empty, and the sold-out badge takes the place of a
  // direction badge.
  sold.route = "OSL-JFK 2025-03-12 · SK909";
  EXPECT_EQ(TC::header(sold, searches),
            (TC::Header{"OSL-JFK 2025-03-12 · SK909", true, Badge{"UTSOLGT", PaletteColor::danger, false}, std::nullopt}));
}

TEST(TripCardModel, FareText) {
  struct Case {
    const char* cabin;
    std::int64_t seats, points;
    std::string want;
  };
  // The points part is left out for zero and negative values and appears from 1 upwards. One seat
  // takes the singular "sete"; zero takes the plural. An empty cabin leaves its place blank but
  // keeps the separator, hence the leading space.
  const Case cases[] = {
      {"business", 2, 45000, "Business · 2 seter · " + tv::groupedInteger(45000) + " poeng"},
      {"economy", 1, 0, "Økonomi · 1 sete"},
      {"premeco", 0, 1, "Premium · 0 seter · 1 poeng"},
      {"first", 3, 999, "First · 3 seter · 999 poeng"},
      {"sofa", 1, 0, "sofa · 1 sete"},           // no known cabin: the raw text
      {"Business", 2, 0, "Business · 2 seter"},  // raw, since the identifier is lower case
      {"", 2, -5, " · 2 seter"},
  };
  for (const auto& c : cases) {
    Match m = hit(1, 1, "OSL-JFK", 0, "2025-03-12", c.points);
    m.cabin = c.cabin;
    m.seats = c.seats;
    EXPECT_EQ(TC::fareText(m), c.want) << c.cabin;
  }
  // Set only after the table has run, so a missing locale skips just the grouping check. The
  // override covers all categories until the test ends.
  tvtest::ScopedLocale nb(LC_ALL, "nb_NO.UTF-8");
  if (!nb.ok()) GTEST_SKIP() << "nb_NO.UTF-8 is not generated";
  Match m = hit(1, 1, "OSL-JFK", 0, "2025-03-12", 45000);
  std::string text = TC::fareText(m);
  // Only the text up to the first digits is fixed, because the grouping character is the locale's
  // own choice. The next line then proves that something was put between the digits.
  EXPECT_EQ(text.rfind("Business · 2 seter · 45", 0), 0u) << text;
  EXPECT_NE(text, "Business · 2 seter · 45000 poeng") << "points are grouped";
}

TEST(TripCardModel, SoldOutTextCapitalisesTheRawCabinWords) {
  // A word's first letter is raised and the rest lowered, so "BUSINESS" becomes "Business". A
  // comma or space starts a new word but an apostrophe doesn't: "don't" gives "Don't". A leading
  // digit uses up the first place, so "1st" keeps its small s. The case of "økonomi" needs real
  // characters, since ø is two bytes in UTF-8.
  const std::pair<const char*, const char*> cases[] = {
      {"business", "Business"},         {"business,first", "Business,First"},
      {"BUSINESS", "Business"},         {"premium economy", "Premium Economy"},
      {"økonomi", "Økonomi"},           {"don't", "Don't"},
      {"", ""},                         {"1st", "1st"},
  };
  for (const auto& [cabin, capitalised] : cases) {
    Match m = tvtest::soldOut(1, 1, "2025-03-12-OSL-JFK-SK1");
    m.cabin = cabin;
    EXPECT_EQ(TC::soldOutText(m), std::string(capitalised) + " er ikke lenger tilgjengelig") << cabin;
  }
  // The byte 0xff can never occur in UTF-8. Its replacement character counts as a break between
  // words, which is why the s after it becomes a capital.
  EXPECT_EQ(TC::capitalisedWords(std::string("bu\xffsiness")), "Bu\uFFFDSiness");  // damaged bytes replaced
}

TEST(TripCardModel, BookingButtonForALinkThatParses) {
  // The last case has a scheme and a host, but "%zz" isn't a valid percent escape, so the link as
  // a whole doesn't parse and no button is shown.
  const std::pair<const char*, bool> cases[] = {
      {"https://www.flysas.com/no/book?id=1", true},
      {"", false},
      {"not a url", false},
      {"flysas.com/book", false},  // no scheme: nothing a browser can be handed
      {"https://x/%zz", false},
  };
  for (const auto& [url, shows] : cases) {
    Match m = hit(1, 1, "OSL-JFK");
    m.bookingURL = url;
    EXPECT_EQ(TC::showsBookingButton(m), shows) << url;
  }
}

TEST(TripCardModel, ContentOfAnAvailableAndOfASoldOutCard) {
  Match m = hit(1, 1, "OSL-JFK", kNow - 30);
  m.bookingURL = "https://www.flysas.com/no/book?id=1";
  // With no watchers passed, the rest of the card still fills in: only the header's direction
  // badge needs the list.
  auto c = TC::content(m, {}, kNow);
  EXPECT_FALSE(c.soldOutText);
  EXPECT_EQ(c.fareText, TC::fareText(m));
  EXPECT_TRUE(c.bookingButton);
  EXPECT_EQ(c.found.text, "Funnet akkurat nå");
  EXPECT_TRUE(c.corner);
  EXPECT_EQ(c.border, (Tint{PaletteColor::success, 0.45}));

  Match sold = tvtest::soldOut(2, 1, "2025-03-12-OSL-JFK-SK1", kNow - 60);
  // The link is valid, so the missing button below comes from the sold-out state alone. Sold-out
  // text and fare text exclude each other: each card has exactly one of them.
  sold.bookingURL = "https://www.flysas.com/no/book?id=1";
  auto s = TC::content(sold, {}, kNow);
  EXPECT_EQ(s.soldOutText, "Business er ikke lenger tilgjengelig");
  EXPECT_FALSE(s.fareText);
  EXPECT_FALSE(s.bookingButton);
  EXPECT_FALSE(s.corner);
  EXPECT_EQ(s.found.text, "Funnet for 1 min siden");
  EXPECT_EQ(s.border, (Tint{PaletteColor::danger, 0.35}));
}

}  // namespace
