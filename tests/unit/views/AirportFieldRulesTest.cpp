// The airport field's derived values over the real table: token, suggestions, city line and picks.
#include <gtest/gtest.h>

#include "LocaleGuard.hpp"
#include "views/search/model/AirportFieldRules.hpp"

namespace Rules = tv::AirportFieldRules;
using tv::Airport;

namespace {

std::vector<std::string> codesOf(const std::vector<Airport>& list) {
  std::vector<std::string> out;
  for (const auto& a : list) out.push_back(a.code);
  return out;
}

const Airport& airport(const char* code) { return tv::Airports::byCode().at(code); }

}  // namespace

TEST(AirportFieldRules, ActiveToken) {
  struct Case {
    const char* code;
    bool multi;
    const char* token;
  };
  const Case cases[] = {
      {"OSL, CPH, bk", true, "bk"},   {"OSL,", true, ""},      {"OSL,,ba", true, "ba"},
      {" os\t", true, "os"},          {"", true, ""},          {"OSL, bk", false, "OSL, bk"},
      {"\u00a0osl ", false, "osl"},   {"OSL,\n", true, "\n"},  // line breaks are not blanks
  };
  for (const auto& c : cases) EXPECT_EQ(Rules::activeToken(c.code, c.multi), c.token) << c.code;
}

TEST(AirportFieldRules, SuggestionsAreTheSearchOfTheTokenOrNone) {
  struct Case {
    const char* code;
    bool multi;
    const char* searched;  // nullptr: no suggestions
  };
  const Case cases[] = {
      {"o", true, nullptr},           // one character
      {"os", true, "os"},             // the search's own results
      {"osl", true, nullptr},         // already a code, whatever its case
      {"OSL", false, nullptr},        //
      {"OSL, CPH, bk", true, "bk"},   // only the last part counts in list mode
      {"OSL,", true, nullptr},        // empty active token
      {"OSL,  CPH ,ba", true, "ba"},  //
      {"e\u0301", true, nullptr},     // one perceived character made of two code points
  };
  for (const auto& c : cases) {
    const auto got = Rules::suggestions(c.code, c.multi);
    if (!c.searched) {
      EXPECT_TRUE(got.empty()) << c.code;
      EXPECT_FALSE(Rules::showsDropdown(c.code, c.multi, true)) << c.code;
      continue;
    }
    EXPECT_EQ(got, tv::Airports::search(c.searched, 6)) << c.code;
    EXPECT_FALSE(got.empty()) << c.code;
    EXPECT_LE(got.size(), Rules::kSuggestionLimit);
    EXPECT_TRUE(Rules::showsDropdown(c.code, c.multi, true)) << c.code;
    EXPECT_FALSE(Rules::showsDropdown(c.code, c.multi, false)) << c.code;
  }
  EXPECT_EQ(codesOf(Rules::suggestions("os", true)),
            (std::vector<std::string>{"OSL", "ITM", "KIX", "OSD", "OSS", "TRF"}));
  EXPECT_EQ(codesOf(Rules::suggestions("OSL, CPH, bk", true)).front(), "BKK");
}

TEST(AirportFieldRules, AMadeUpCodeSuggestsNothingAndNamesNoCity) {
  EXPECT_TRUE(Rules::suggestions("zqx", true).empty());
  EXPECT_TRUE(Rules::suggestions("OSL, zqx", true).empty());
  EXPECT_EQ(Rules::cityNames("zqx"), "");
  EXPECT_EQ(Rules::cityLine("zqx"), " ");
}

TEST(AirportFieldRules, CityLine) {
  struct Case {
    const char* code;
    const char* line;
  };
  const Case cases[] = {
      {"osl", "Oslo"},
      {"OSL, xyz, cph", "Oslo · København"},  // unknown parts add nothing
      {"OSL,OSL", "Oslo · Oslo"},             // a repeat names its city twice
      {"OSL,", "Oslo"},
      {" jfk ,\tewr", "New York · Newark"},
      {"", " "},                              // one blank keeps the line's height
      {",, ,", " "},
  };
  for (const auto& c : cases) EXPECT_EQ(Rules::cityLine(c.code), c.line) << c.code;
  EXPECT_EQ(Rules::cityNames(""), "");
}

TEST(AirportFieldRules, Picks) {
  struct Case {
    const char* code;
    bool multi;
    const char* picked;
    Rules::Pick result;
  };
  const Case cases[] = {
      {"OSL, CPH, bk", true, "BKK", {"OSL, CPH, BKK", true}},
      {"OSL,  CPH ,ba", true, "BAK", {"OSL, CPH, BAK", true}},  // every part is trimmed
      {"OSL,,ba", true, "BAK", {"OSL, , BAK", true}},          // the empty middle part stays
      {"", true, "OSL", {"OSL", true}},
      {"bangk", true, "BKK", {"BKK", true}},
      {"os", false, "OSL", {"OSL", false}},                    // single mode gives the focus up
      {"OSL, CPH, bk", false, "BKK", {"BKK", false}},          // and replaces the whole text
  };
  for (const auto& c : cases) {
    const Rules::Pick got = Rules::pick(c.code, c.multi, airport(c.picked));
    EXPECT_EQ(got, c.result) << c.code;
    // The new last part is a known code, so the dropdown closes by itself.
    EXPECT_TRUE(Rules::suggestions(got.code, c.multi).empty()) << c.code;
  }
}

TEST(AirportFieldRules, DividersAndPlaceholders) {
  const auto rows = Rules::suggestions("os", true);
  ASSERT_EQ(rows.size(), 6u);
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_TRUE(Rules::dividerAfter(rows, i));
  EXPECT_FALSE(Rules::dividerAfter(rows, rows.size() - 1));
  EXPECT_EQ(Rules::placeholder(true), "JFK, EWR, ORD — eller bynavn");
  EXPECT_EQ(Rules::placeholder(false), "OSL eller bynavn");
}

TEST(AirportFieldRules, CodeCaseIgnoresATurkishLocale) {
  LocaleGuard tr("tr_TR.UTF-8");
  if (!tr.active()) GTEST_SKIP() << "tr_TR.UTF-8 not generated";
  // "sin" upper-cased the Turkish way would be "SİN", no code of the table.
  EXPECT_TRUE(Rules::suggestions("sin", true).empty());
  EXPECT_EQ(Rules::cityLine("sin, iad"), airport("SIN").city + " · " + airport("IAD").city);
  EXPECT_EQ(Rules::pick("OSL, si", true, airport("SIN")).code, "OSL, SIN");
}
