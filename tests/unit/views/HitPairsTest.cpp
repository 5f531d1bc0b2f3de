// The airport pair of a hit (route, or a sold-out record's key) and the keys that join both
// directions between two metro areas.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "HitFixtures.hpp"
#include "views/hits/model/HitPairs.hpp"

namespace {

using tv::HitsPage::CodePair;
using tv::HitsPage::pairCodes;

TEST(HitPairs, CodesOfAnAvailableHitComeFromItsRoute) {
  const std::pair<const char*, std::optional<CodePair>> cases[] = {
      {"OSL-JFK", CodePair{"OSL", "JFK"}},
      {"osl-jfk", CodePair{"osl", "jfk"}},  // as they stand
      {"-OSL--JFK-", CodePair{"OSL", "JFK"}},
      {"OSL-CPH-JFK", std::nullopt},
      {"OSL", std::nullopt},
      {"", std::nullopt},
      {"OS-JFK", std::nullopt},
      {"OSL-JFKX", std::nullopt},
      {"OSL JFK", std::nullopt},
  };
  for (const auto& [route, want] : cases) {
    tv::Match m = tvtest::hit(1, 1, route);
    m.key = "2025-03-12-BGO-LHR-SK1";  // never read for an available hit
    EXPECT_EQ(pairCodes(m), want) << route;
  }
}

TEST(HitPairs, CodesOfASoldOutRecordComeFromItsKeyNeverItsLabel) {
  const std::pair<const char*, std::optional<CodePair>> cases[] = {
      {"2025-03-12-OSL-JFK-SK909,SK910", CodePair{"OSL", "JFK"}},
      {"2025-03-12-OSL-JFK-", CodePair{"OSL", "JFK"}},  // no flight numbers
      {"2025-03-12-OSL-JFK", std::nullopt},             // the 5th piece is "JFK:soldout"
      {"2025-03-12-OSL", std::nullopt},  // four pieces
      {"OSL-JFK", std::nullopt},
      {"2025-03-12-OSLO-JFK-SK1", std::nullopt},
  };
  // Each case is a fare key; the record's key adds ":soldout".
  for (const auto& [fareKey, want] : cases) {
    tv::Match m = tvtest::soldOut(1, 1, fareKey);
    m.route = "OSL-JFK";  // a route that would pair, to show it is not used
    EXPECT_EQ(pairCodes(m), want) << fareKey;
  }
}

TEST(HitPairs, KeysUseMetroNamesUndirectedInCodePointOrder) {
  struct Case {
    CodePair codes;
    const char* undirected;
    const char* directed;
  };
  const Case cases[] = {
      {{"OSL", "JFK"}, "New York|Oslo", "Oslo>New York"},
      {{"JFK", "OSL"}, "New York|Oslo", "New York>Oslo"},
      {{"OSL", "EWR"}, "New York|Oslo", "Oslo>New York"},  // Newark's airport meets JFK's
      {{"JFK", "EWR"}, "New York|New York", "New York>New York"},
      {{"AES", "OSL"}, "Oslo|Ålesund", "Ålesund>Oslo"},  // "Å" comes after "O" by code point
      {{"osl", "xyz"}, "Oslo|XYZ", "Oslo>XYZ"},          // an unknown code is its own metro
  };
  tv::HitsPage::MetroNames names;  // the grouping's memo gives the same keys, also on a second look
  for (int round = 0; round < 2; ++round)
    for (const auto& c : cases) {
      EXPECT_EQ(tv::HitsPage::pairKey(c.codes), c.undirected) << c.undirected;
      EXPECT_EQ(tv::HitsPage::pairKeyDirected(c.codes), c.directed) << c.directed;
      auto keys = tv::HitsPage::pairKeys(c.codes, names);
      EXPECT_EQ(keys.undirected, c.undirected) << c.undirected;
      EXPECT_EQ(keys.directed, c.directed) << c.directed;
    }
}

}  // namespace
