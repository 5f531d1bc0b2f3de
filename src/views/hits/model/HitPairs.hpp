// The airport pair of a hit and the keys that gather hits between one pair of metro areas.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "models/Records.hpp"

namespace tv::HitsPage {

// The two airport codes of a hit, in its direction, as they stand in the hit (no change of case).
struct CodePair {
  std::string from;
  std::string to;

  bool operator==(const CodePair&) const = default;
};

// From the route "OSL-JFK" of an available hit, or from the key of a sold-out record (its 4th and 5th
// pieces at "-", after the travel day), since a sold-out record's route holds its seen label. None
// unless there are exactly two route pieces (at least five key pieces) and both are 3 characters.
std::optional<CodePair> pairCodes(const Match& m);

// Both keys of one pair, from one look-up of each metro name.
struct PairKeys {
  std::string undirected;
  std::string directed;
};
PairKeys pairKeys(const CodePair& codes);

// The metro names of the codes met during one grouping, each looked up once: a page's hits share a
// few dozen airports.
class MetroNames {
public:
  const std::string& of(const std::string& code);

private:
  std::unordered_map<std::string, std::string> names_;
};
PairKeys pairKeys(const CodePair& codes, MetroNames& names);

// Both directions meet: the two metro names in ascending text order, joined by "|" ("New York|Oslo"
// for OSL-JFK, JFK-OSL and OSL-EWR alike).
std::string pairKey(const CodePair& codes);
// One direction: the metro names in the codes' order, joined by ">" ("Oslo>New York").
std::string pairKeyDirected(const CodePair& codes);

}  // namespace tv::HitsPage
