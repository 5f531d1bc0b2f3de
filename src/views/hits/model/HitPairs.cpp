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

std::string pairKey(const CodePair& codes) {
  std::string a = Airports::metro(codes.from), b = Airports::metro(codes.to);
  // std::string compares bytes; for UTF-8 that is the order of the code points.
  return b < a ? b + "|" + a : a + "|" + b;
}

std::string pairKeyDirected(const CodePair& codes) {
  return Airports::metro(codes.from) + ">" + Airports::metro(codes.to);
}

}  // namespace tv::HitsPage
