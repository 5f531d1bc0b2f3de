// Lookups over the airport table; the rows themselves live in AirportTable.cpp.
#include "models/Airports.hpp"

#include <array>

#include "models/AirportTable.hpp"
#include "models/TextFold.hpp"
#include "platform/Utf8.hpp"

namespace tv::Airports {

namespace {

// Builds lookup tables from compiled-in rows and answers questions about an airport code or typed
// text from them. Tables are function-local statics, so the first call builds one, concurrent
// first callers wait, and later calls share the same const object. They build on one another: the
// generated rows feed `all()`, which feeds `byCode()` and `foldedRows()`, and that chain must stay
// free of cycles. Code lookups upper-case their input first, while name comparisons fold both
// sides.
struct MetroGroup {
  std::array<std::string_view, 5> codes;
  std::string_view name;
};

// Airports that the hits page treats as one city, tested in this order.
constexpr std::array<MetroGroup, 9> kMetroGroups{{
    {{"JFK", "EWR", "LGA"}, "New York"},
    {{"HND", "NRT"}, "Tokyo"},
    {{"SFO", "OAK", "SJC"}, "San Francisco"},
    {{"LHR", "LGW", "LCY", "STN", "LTN"}, "London"},
    {{"CDG", "ORY"}, "Paris"},
    {{"ORD", "MDW"}, "Chicago"},
    {{"PEK", "PKX"}, "Beijing"},
    {{"BKK", "DMK"}, "Bangkok"},
    {{"MXP", "LIN", "BGY"}, "Milano"},
}};

std::vector<Airport> rows(std::span<const airport_table::Row> table) {
  std::vector<Airport> out;
  out.reserve(table.size());
  for (const auto& r : table) out.push_back({std::string(r.code), std::string(r.city)});
  return out;
}

// The folded code and city of every row of `all()`, in the same order, for the suggestions.
struct FoldedRow {
  std::string code;
  std::string city;
};

// Row i here belongs to row i of `all()`; `search` walks both by one index, so filtering or
// reordering either side alone would pair names with the wrong airport.
const std::vector<FoldedRow>& foldedRows() {
  static const std::vector<FoldedRow> folded = [] {
    std::vector<FoldedRow> out;
    out.reserve(all().size());
    for (const auto& a : all()) out.push_back({text::folded(a.code), text::folded(a.city)});
    return out;
  }();
  return folded;
}

// A text shorter than the prefix compares unequal, because `compare` clips the range to what is
// there.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

// Curated rows must come first: `byCode` keeps the first row of a code, and `search` lists hits of
// equal rank in this order.
const std::vector<Airport>& all() {
  static const std::vector<Airport> table = [] {
    std::vector<Airport> out = rows(airport_table::curated);
    const auto& generated = genererte();
    out.insert(out.end(), generated.begin(), generated.end());
    return out;
  }();
  return table;
}

const std::vector<Airport>& genererte() {
  static const std::vector<Airport> table = rows(airport_table::generated);
  return table;
}

const std::unordered_map<std::string, Airport>& byCode() {
  static const std::unordered_map<std::string, Airport> table = [] {
    std::unordered_map<std::string, Airport> out;
    out.reserve(all().size());
    for (const auto& a : all()) out.emplace(a.code, a);  // emplace keeps the first row of a code
    return out;
  }();
  return table;
}

// A name listed here is tried in addition to the table's own city name, so an entry can only make
// the city check more lenient.
const std::unordered_map<std::string, std::vector<std::string>>& englishNames() {
  static const std::unordered_map<std::string, std::vector<std::string>> table{
      {"CPH", {"Copenhagen"}}, {"HEL", {"Helsinki"}},  {"GOT", {"Gothenburg"}}, {"BRU", {"Brussels"}},
      {"VIE", {"Vienna"}},     {"PRG", {"Prague"}},    {"WAW", {"Warsaw"}},     {"LIS", {"Lisbon"}},
      {"MXP", {"Milan"}},      {"FCO", {"Rome"}},      {"VCE", {"Venice"}},     {"NAP", {"Naples"}},
      {"ATH", {"Athens"}},     {"MUC", {"Munich"}},    {"GVA", {"Geneva"}},     {"HKG", {"Hong Kong"}},
      {"SGN", {"Ho Chi Minh City"}}, {"EWR", {"New York"}},
  };
  return table;
}

// A vector of pairs rather than a map, because `region` returns the first set that holds the code
// and so relies on this order.
const std::vector<std::pair<Region, std::unordered_set<std::string>>>& regionSets() {
  static const std::vector<std::pair<Region, std::unordered_set<std::string>>> table = [] {
    std::vector<std::pair<Region, std::unordered_set<std::string>>> out;
    for (const auto& set : airport_table::regionSets) {
      std::unordered_set<std::string> codes;
      for (std::string_view c : set.codes) codes.emplace(c);
      out.emplace_back(set.region, std::move(codes));
    }
    return out;
  }();
  return table;
}

Region region(std::string_view code) {
  const std::string c = text::upperCased(code);
  for (const auto& [r, codes] : regionSets())
    if (codes.count(c)) return r;
  return Region::other;
}

std::string metro(std::string_view code) {
  const std::string c = text::upperCased(code);
  // Groups with fewer than five codes are padded with empty views. Without the empty test, an
  // empty code would match the padding of the first group and come back as "New York".
  for (const auto& group : kMetroGroups)
    for (std::string_view member : group.codes)
      if (!member.empty() && member == c) return std::string(group.name);
  const auto& table = byCode();
  if (auto it = table.find(c); it != table.end()) return it->second.city;
  return c;
}

// Errs towards true: an empty city, a code without a row, or the code repeated as the city all
// pass. False needs a known code whose table name and aliases all fail to match.
bool cityConsistent(std::string_view code, std::string_view city) {
  if (city.empty()) return true;
  const std::string c = text::upperCased(code);
  const auto& table = byCode();
  const auto it = table.find(c);
  if (it == table.end()) return true;
  if (text::upperCased(city) == c) return true;  // the airline sometimes reports the code as the city
  const std::string given = text::folded(city);
  std::vector<std::string> candidates{it->second.city};
  const auto& aliases = englishNames();
  if (auto a = aliases.find(c); a != aliases.end()) candidates.insert(candidates.end(), a->second.begin(), a->second.end());
  // Containment is tested both ways, so a longer or a shorter form of the name passes: for MXP the
  // alias "Milan" accepts "Milan Malpensa".
  for (const auto& name : candidates) {
    const std::string n = text::folded(name);
    if (contains(given, n) || contains(n, given)) return true;
  }
  return false;
}

// Sorts row indexes into four ranks in one pass, then empties the ranks in order until `limit`
// airports are collected.
std::vector<Airport> search(std::string_view query, std::size_t limit) {
  const std::string q = text::folded(query);
  // Counted in characters rather than bytes, so a single non-ASCII letter is still too short to
  // search for.
  if (utf8::length(q) < 2) return {};
  const auto& table = all();
  const auto& folded = foldedRows();
  std::array<std::vector<std::size_t>, 4> buckets;  // exact code, city prefix, code prefix, city contains
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& [k, t] = folded[i];
    // The chain puts a row in its best rank only: a code equal to the query is never also listed
    // as a city match.
    if (k == q) buckets[0].push_back(i);
    else if (startsWith(t, q)) buckets[1].push_back(i);
    else if (startsWith(k, q)) buckets[2].push_back(i);
    else if (contains(t, q)) buckets[3].push_back(i);
  }
  std::vector<Airport> out;
  std::unordered_set<std::string> seen;
  for (const auto& bucket : buckets)
    for (std::size_t i : bucket) {
      // Tested before adding, so a limit of 0 gives an empty list.
      if (out.size() >= limit) return out;
      // A code that stands twice is suggested once, with the row that ranked best.
      if (seen.insert(table[i].code).second) out.push_back(table[i]);
    }
  return out;
}

}  // namespace tv::Airports
