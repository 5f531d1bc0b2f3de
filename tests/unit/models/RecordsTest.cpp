// Watcher and hit records: defaults, code lists, display names, travel times and cabins.
#include <gtest/gtest.h>

#include "models/Records.hpp"

using tv::Cabin;
using tv::Match;
using tv::Search;

// An empty lastChecked means never checked, and with both return days empty a new watcher is
// one-way.
TEST(Search, NewWatcherHasTheDefaults) {
  Search s;
  EXPECT_EQ(s.id, 0);
  EXPECT_TRUE(s.name.empty());
  EXPECT_EQ(s.cabins, (std::set<std::string>{"business"}));
  EXPECT_EQ(s.minSeats, 1);
  EXPECT_EQ(s.maxStops, 2);
  EXPECT_FALSE(s.includePartners);
  EXPECT_TRUE(s.enabled);
  EXPECT_FALSE(s.lastChecked.has_value());
  EXPECT_EQ(s.lastFound, 0);
  EXPECT_FALSE(s.isRoundTrip());
}

// Copying a back into b before the second change leaves the cabins as the only difference, so that
// inequality cannot come from lastChecked.
TEST(Search, EqualityComparesEveryField) {
  Search a, b;
  EXPECT_EQ(a, b);
  b.lastChecked = 0.0;  // checked at the epoch is not the same as never checked
  EXPECT_NE(a, b);
  b = a;
  b.cabins.insert("first");
  EXPECT_NE(a, b);
}

// Splits at commas, trims each piece, drops the empty ones and upper-cases the rest. Order and
// duplicates are kept: " osl, ,bgo ," gives OSL and BGO, while "OSL,OSL" stays two entries.
// Upper-casing covers letters outside ASCII too.
TEST(Search, CodesSplitTrimAndUpperCase) {
  struct Case {
    std::string in;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {" osl, ,bgo ,", {"OSL", "BGO"}},
      {"", {}},
      {",,,", {}},
      {"OSL,OSL", {"OSL", "OSL"}},
      {"\tcph\u00a0,\u2003arn", {"CPH", "ARN"}},  // tab, no-break and em spaces are horizontal
      {"osl\n", {"OSL\n"}},                      // a line feed is not trimmed
      {"æøå", {"ÆØÅ"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Search::codes(c.in), c.out) << "input: " << c.in;
}

// The reset between the two checks makes sure each return day is enough on its own.
TEST(Search, RoundTripWhenEitherReturnDayIsSet) {
  Search s;
  s.returnDateTo = "2025-05-01";
  EXPECT_TRUE(s.isRoundTrip());
  s = Search{};
  s.returnDateFrom = "2025-05-01";
  EXPECT_TRUE(s.isRoundTrip());
}

// Only an empty name falls back to the route; a single blank counts as a name. The fallback shows
// the destination list as typed, without splitting it.
TEST(Search, DisplayNameFallsBackToTheRawRoute) {
  Search s;
  s.origin = "OSL";
  s.destination = "BKK,HND";
  EXPECT_EQ(s.displayName(), "OSL → BKK,HND");
  s.name = " ";
  EXPECT_EQ(s.displayName(), " ");
  s.name = "Asia";
  EXPECT_EQ(s.displayName(), "Asia");
}

// Hours never roll over into days (1440 minutes is "24t"), and a zero minute part is dropped. 725
// minutes is 12 * 60 + 5, hence "12t 5m". Zero and negative durations give no text at all, rather
// than an empty one.
TEST(Match, DurationText) {
  const std::pair<std::int64_t, std::optional<std::string>> cases[] = {
      {0, std::nullopt}, {-5, std::nullopt}, {1, "1m"},     {59, "59m"},
      {60, "1t"},        {61, "1t 1m"},      {1440, "24t"}, {725, "12t 5m"},
  };
  for (const auto& [minutes, text] : cases) {
    Match m;
    m.durationMinutes = minutes;
    EXPECT_EQ(m.durationText(), text) << minutes;
  }
}

// The member and the free function must build the same form. Hyphens and commas inside the key
// pass through unchanged.
TEST(Match, FareCabinKeyJoinsWithAHash) {
  Match m;
  m.key = "2025-03-14-OSL-BKK-SK973,TG951";
  m.cabin = "business";
  EXPECT_EQ(m.fareCabinKey(), "2025-03-14-OSL-BKK-SK973,TG951#business");
  EXPECT_EQ(tv::fareCabinKey("k", "first"), "k#first");
}

TEST(Match, EqualityComparesEveryField) {
  Match a, b;
  EXPECT_EQ(a, b);
  b.isCommunity = true;
  EXPECT_NE(a, b);
  b = a;
  b.foundAt = 1.5;
  EXPECT_NE(a, b);
}

// The order of allCases is part of the contract, as the index pairs each cabin with its raw value
// and label. The size is asserted first because the loop indexes four entries.
TEST(Cabin, RawValuesLabelsAndOrder) {
  const char* raws[] = {"economy", "premeco", "business", "first"};
  const char* labels[] = {"Økonomi", "Premium", "Business", "First"};
  ASSERT_EQ(Cabin::allCases.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Cabin::allCases[i].rawValue(), raws[i]);
    EXPECT_EQ(Cabin::allCases[i].label(), labels[i]);
    EXPECT_EQ(Cabin::fromRawValue(raws[i]), Cabin::allCases[i]);
  }
}

// Raw values match exactly: case and a trailing blank count, and "premium" resembles a label while
// the raw value is "premeco". display() then returns its input, so a list such as "business,first"
// is not translated piece by piece.
TEST(Cabin, UnknownTextsAreNoCabinAndShownUnchanged) {
  for (const char* raw : {"Business", "premium", "", "business "}) {
    EXPECT_FALSE(Cabin::fromRawValue(raw).has_value()) << raw;
    EXPECT_EQ(Cabin::display(raw), raw);
  }
  EXPECT_EQ(Cabin::display("economy"), "Økonomi");
  EXPECT_EQ(Cabin::display("business,first"), "business,first");
}
