// Pair codes from a hit's route or sold-out key; pair keys from the metro names of the codes.
#include "views/hits/model/HitPairs.hpp"

#include <utility>
#include <vector>

#include "models/Airports.hpp"
#include "platform/TextSplit.hpp"

namespace tv::HitsPage {

namespace {

std::optional<CodePair> threeLetterPair(std::string from, std::string to) {
  if (from.size() != 3 || to.size() != 3) return std::nullopt;
  return CodePair{std::move(from), std::move(to)};
}

PairKeys keysOf(const std::string& a, const std::string& b) {
  // std::string compares bytes; for UTF-8 that is the order of the code points.
  return {b < a ? b + "|" + a : a + "|" + b, a + ">" + b};
}

}  // namespace

std::optional<CodePair> pairCodes(const Match& m) {
  if (m.soldOut) {
    // "yyyy-MM-dd-OSL-JFK-…": the day takes the first three pieces.
    auto pieces = splitNonEmpty(m.key, '-');
    if (pieces.size() < 5) return std::nullopt;
    return threeLetterPair(std::move(pieces[3]), std::move(pieces[4]));
  }
  auto pieces = splitNonEmpty(m.route, '-');
  if (pieces.size() != 2) return std::nullopt;
  return threeLetterPair(std::move(pieces[0]), std::move(pieces[1]));
}

PairKeys pairKeys(const CodePair& codes) { return keysOf(Airports::metro(codes.from), Airports::metro(codes.to)); }

const std::string& MetroNames::of(const std::string& code) {
  auto [it, fresh] = names_.try_emplace(code);
  if (fresh) it->second = Airports::metro(code);
  return it->second;
}

PairKeys pairKeys(const CodePair& codes, MetroNames& names) {
  return keysOf(names.of(codes.from), names.of(codes.to));
}

std::string pairKey(const CodePair& codes) { return pairKeys(codes).undirected; }

std::string pairKeyDirected(const CodePair& codes) { return pairKeys(codes).directed; }

}  // namespace tv::HitsPage
