// The airport table: its size and order, regions, metro names, the city check and the suggestions.
#include <gtest/gtest.h>

#include <glib.h>

#include <algorithm>
#include <clocale>
#include <set>

#include "ScopedLocale.hpp"
#include "models/Airports.hpp"
#include "models/Records.hpp"
#include "models/TextFold.hpp"

namespace Airports = tv::Airports;
using tv::Airport;
using tv::Region;

namespace {
// The tests pin the airport table and what is built on it: the lookup by code, the region sets,
// metro names, the check of a reported city and the ranked suggestions. The table is a curated
// block of 111 rows followed by generated rows in code order, and suggestion order leans on that.
// Lookups and searches go through the text folding tested at the end, which must give the same
// result whatever the C locale is. codesOf reduces a result to its codes, so that order can be
// compared at a glance.
std::vector<std::string> codesOf(const std::vector<Airport>& list) {
  std::vector<std::string> out;
  for (const auto& a : list) out.push_back(a.code);
  return out;
}
}  // namespace

TEST(AirportTable, SizeAndOrder) {
  const auto& all = Airports::all();
  // 111 curated rows and 1536 generated ones make 1647. The lookup has one fewer because one code
  // stands twice.
  ASSERT_EQ(all.size(), 1647u);
  EXPECT_EQ(Airports::byCode().size(), 1646u);
  EXPECT_EQ(Airports::genererte().size(), 1536u);
  EXPECT_EQ(all.front(), (Airport{"OSL", "Oslo"}));
  // Index 110 is the last curated row, and the generated block starts right after it.
  EXPECT_EQ(all[110], (Airport{"MEL", "Melbourne"}));
  EXPECT_EQ(all[111], Airports::genererte().front());
  // The curated EDI stands twice (rows 29 and 70); byCode keeps the first.
  EXPECT_EQ(all[28].code, "EDI");
  EXPECT_EQ(all[69].code, "EDI");
  EXPECT_EQ(Airports::byCode().at("EDI"), all[28]);
}

TEST(AirportTable, GeneratedRowsAreSortedAndNeverRepeatACuratedCode) {
  const auto& gen = Airports::genererte();
  std::set<std::string> curated;
  for (std::size_t i = 0; i < 111; ++i) curated.insert(Airports::all()[i].code);
  for (std::size_t i = 0; i < gen.size(); ++i) {
    if (i > 0) {
      // Strictly less, so this also rules out a code repeated within the generated rows.
      EXPECT_LT(gen[i - 1].code, gen[i].code);
    }
    EXPECT_FALSE(curated.count(gen[i].code)) << gen[i].code;
  }
}

TEST(AirportTable, EveryRowHasAnUpperCaseCodeAndAReadableCity) {
  for (const auto& a : Airports::all()) {
    ASSERT_EQ(a.code.size(), 3u) << a.code;
    // The range is compared directly instead of with isupper, so the locale has no say in it.
    EXPECT_TRUE(std::all_of(a.code.begin(), a.code.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << a.code;
    EXPECT_FALSE(a.city.empty()) << a.code;
    // The length is passed along, so a zero byte inside the name would fail too instead of ending
    // the check early.
    EXPECT_TRUE(g_utf8_validate(a.city.c_str(), static_cast<gssize>(a.city.size()), nullptr)) << a.code;
  }
  // The data set's "X (district)" and "X/Y" forms were cut to one city name.
  for (const auto& a : Airports::genererte())
    EXPECT_EQ(a.city.find_first_of("()/"), std::string::npos) << a.code << " " << a.city;
}

TEST(AirportTable, NamedCities) {
  // City names aren't unique: ABR and ABZ are both Aberdeen, and LDB and YXU are London just as
  // LCY is. Code that needs one airport must therefore go by code.
  const std::pair<const char*, const char*> cases[] = {
      {"AAR", "Århus"},  {"CAI", "Kairo"},   {"ALG", "Alger"},   {"BGW", "Bagdad"},   {"IKA", "Teheran"},
      {"EVN", "Jerevan"}, {"BEG", "Belgrad"}, {"OUL", "Uleåborg"}, {"TMP", "Tammerfors"}, {"MMA", "Malmø"},
      {"SVO", "Moscow"}, {"DME", "Moscow"},  {"VKO", "Moscow"},  {"GMP", "Seoul"},    {"TRF", "Oslo"},
      {"SEN", "London"}, {"TXL", "Berlin"},  {"SXF", "Berlin"},  {"ABR", "Aberdeen"}, {"ABZ", "Aberdeen"},
      {"LDB", "London"}, {"YXU", "London"},  {"PBM", "Paramaribo"}, {"LCX", "Longyan"}, {"LCY", "London"},
      {"OSL", "Oslo"},   {"HKG", "Hongkong"}, {"PTP", "Pointe-à-Pitre"}, {"GDN", "Gdańsk"},
  };
  for (const auto& [code, city] : cases) {
    // find is used instead of at, so a missing code fails with its name in the message and not
    // with an exception.
    auto it = Airports::byCode().find(code);
    ASSERT_NE(it, Airports::byCode().end()) << code;
    EXPECT_EQ(it->second.city, city) << code;
  }
  EXPECT_EQ(Airports::byCode().count("osl"), 0u);  // keys are upper case
}

TEST(AirportRegions, SetsAreDisjointAndCoverTheTableButParamaribo) {
  // The order counts as well as the sizes, since the sets are compared by position. The sizes add
  // up to 1645, and with PBM that makes the 1646 codes of the lookup.
  const std::pair<Region, std::size_t> sizes[] = {
      {Region::usa, 328},    {Region::latam, 229},  {Region::asia, 457},  {Region::middleEast, 42},
      {Region::africa, 117}, {Region::oceania, 34}, {Region::europe, 438},
  };
  const auto& sets = Airports::regionSets();
  ASSERT_EQ(sets.size(), 7u);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    EXPECT_EQ(sets[i].first, sizes[i].first);
    EXPECT_EQ(sets[i].second.size(), sizes[i].second);
    // insert reports false for a code already seen, which is how an overlap between two sets shows
    // up.
    for (const auto& c : sets[i].second) EXPECT_TRUE(seen.insert(c).second) << c << " in two sets";
  }
  // PBM belongs to no set, so it is added by hand before the comparison with the table.
  seen.insert("PBM");
  std::set<std::string> table;
  for (const auto& [code, a] : Airports::byCode()) table.insert(code);
  EXPECT_EQ(seen, table);
}

TEST(AirportRegions, RegionOfACode) {
  // Letter case is ignored. A code in none of the sets gives other, whether it is in the table
  // (PBM), unknown (XYZ) or empty.
  const std::pair<const char*, Region> cases[] = {
      {"yyz", Region::usa},  {"YYZ", Region::usa},        {"LIM", Region::africa}, {"PBM", Region::other},
      {"XYZ", Region::other}, {"", Region::other},        {"IST", Region::europe}, {"GRU", Region::latam},
      {"GOH", Region::latam}, {"BKK", Region::asia},      {"LCA", Region::asia},   {"TLV", Region::middleEast},
      {"CPT", Region::africa}, {"SYD", Region::oceania},  {"RUN", Region::europe}, {"osl", Region::europe},
  };
  for (const auto& [code, region] : cases) EXPECT_EQ(Airports::region(code), region) << code;
}

TEST(AirportRegions, RawValuesTitlesAndOrder) {
  ASSERT_EQ(Region::allCases.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    // The raw value equals the position in allCases, so reordering the list would change what a
    // stored number means.
    EXPECT_EQ(Region::allCases[static_cast<std::size_t>(i)].rawValue(), i);
    EXPECT_EQ(Region::fromRawValue(i), Region::allCases[static_cast<std::size_t>(i)]);
  }
  // Eight cases use 0 to 7, so the first number on either side gives no region.
  EXPECT_FALSE(Region::fromRawValue(8));
  EXPECT_FALSE(Region::fromRawValue(-1));
  EXPECT_EQ(Region(Region::usa).title(), "🇺🇸 USA & Canada");
  EXPECT_EQ(Region(Region::middleEast).title(), "🕌 Midtøsten");
  EXPECT_EQ(Region(Region::other).title(), "🌐 Annet");
}

TEST(AirportMetro, GroupsCitiesAndFallsBackToTheCode) {
  // Nearby airports share one name, as EWR does with New York. A code without a metro name or
  // table row comes back in upper case, "xyz" as "XYZ", and an empty one stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"lgw", "London"}, {"LTN", "London"},  {"SEN", "London"},   {"EWR", "New York"}, {"NRT", "Tokyo"},
      {"OAK", "San Francisco"}, {"ORY", "Paris"}, {"MDW", "Chicago"}, {"PKX", "Beijing"}, {"DMK", "Bangkok"},
      {"BGY", "Milano"}, {"OSL", "Oslo"},    {"TRF", "Oslo"},     {"XYZ", "XYZ"},      {"xyz", "XYZ"},
      {"", ""},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(Airports::metro(code), name) << code;
}

TEST(AirportCityCheck, ReportedCitiesAgainstTheTable) {
  struct Case {
    const char* code;
    const char* city;
    bool consistent;
  };
  // The check leans towards accepting: an unknown code, an empty city or the code itself passes.
  // It fails only when a known code comes with a name that matches neither the table's city nor an
  // accepted variant of it.
  const Case cases[] = {
      {"CPH", "Copenhagen", true},       // English alias
      {"CPH", "København", true},
      {"CPH", "KØBENHAVN", true},        // letter case ignored
      {"AGP", "MÁLAGA", true},
      {"CPH", "Oslo", false},
      {"OSL", "OSLO", true},             // the code reported as the city
      {"OSL", "osl", true},
      {"OSL", "", true},
      {"XYZ", "Anywhere", true},         // not in the table
      {"LHR", "London Heathrow", true},  // the table's city inside the reported one
      {"LGW", "London", true},           // the reported city inside the table's
      {"MUC", "Munich", true},
      {"MUC", "Monaco", false},
      {"EWR", "New York/Newark", true},
      {"HKG", "Hong Kong", true},
      {"AGP", "Malaga", true},
      {"bkk", "Bangkok", true},
      {"TOS", "Tromso", false},          // ø is a letter of its own, not an accented o
  };
  for (const auto& c : cases)
    EXPECT_EQ(Airports::cityConsistent(c.code, c.city), c.consistent) << c.code << " " << c.city;
}

TEST(AirportSearch, SuggestionOrder) {
  EXPECT_TRUE(Airports::search("o", 6).empty());
  EXPECT_TRUE(Airports::search("", 6).empty());
  // One character is too short for a search, and length is counted in characters: "Ø" is two bytes
  // but still gives nothing.
  EXPECT_TRUE(Airports::search("Ø", 6).empty());
  const auto osl = codesOf(Airports::search("osl", 6));
  ASSERT_GE(osl.size(), 2u);
  EXPECT_EQ(osl[0], "OSL");
  // TRF follows the exact code match because its city is Oslo too.
  EXPECT_EQ(osl[1], "TRF");
  // No code is LON, so these are cities starting with "lon": the curated rows first in table
  // order, then the generated ones by code. A smaller limit only cuts the same list short.
  EXPECT_EQ(codesOf(Airports::search("lon", 6)), (std::vector<std::string>{"LYR", "LHR", "LGW", "LCX", "LCY", "LDB"}));
  EXPECT_EQ(codesOf(Airports::search("LON", 3)), (std::vector<std::string>{"LYR", "LHR", "LGW"}));
  EXPECT_TRUE(Airports::search("lon", 0).empty());
}

TEST(AirportSearch, FoldsCaseAndAccents) {
  // Query and table are folded alike, so accents may be present or absent on either side. The ø
  // stays a letter of its own, which is why Tromsø is asked for with it.
  const std::pair<const char*, const char*> firstHit[] = {
      {"malaga", "AGP"}, {"MÁLAGA", "AGP"}, {"goteborg", "GOT"}, {"Göteborg", "GOT"},
      {"gdansk", "GDN"}, {"krakow", "KRK"}, {"zurich", "ZRH"},   {"tromsø", "TOS"},
  };
  for (const auto& [query, code] : firstHit) {
    const auto hits = Airports::search(query, 6);
    ASSERT_FALSE(hits.empty()) << query;
    EXPECT_EQ(hits[0].code, code) << query;
  }
}

TEST(AirportSearch, NeverRepeatsACodeAndKeepsTheLimit) {
  for (const char* query : {"edi", "an", "sa", "ber", "london"}) {
    // 5000 is more than the whole table, so the last round checks the uncut result for repeats.
    for (std::size_t limit : {1u, 6u, 50u, 5000u}) {
      const auto hits = Airports::search(query, limit);
      EXPECT_LE(hits.size(), limit) << query;
      std::set<std::string> codes;
      for (const auto& a : hits) EXPECT_TRUE(codes.insert(a.code).second) << query << " repeats " << a.code;
    }
  }
  const auto edi = Airports::search("edi", 6);
  ASSERT_FALSE(edi.empty());
  EXPECT_EQ(edi[0].code, "EDI");
  // EDI has two curated rows, so a search that walked the table without remembering codes would
  // list it twice.
  EXPECT_EQ(std::count_if(edi.begin(), edi.end(), [](const Airport& a) { return a.code == "EDI"; }), 1);
}

TEST(AirportSearch, CodePrefixComesAfterCityPrefixAndBeforeCityContains) {
  // "ber": BER is exact; cities starting with "ber" (Bergen, Berlin …) before codes starting with it
  // (none here beyond BER), then cities containing it.
  const auto hits = Airports::search("ber", 50);
  ASSERT_GE(hits.size(), 3u);
  EXPECT_EQ(hits[0].code, "BER");
  EXPECT_EQ(hits[1].code, "BGO");  // Bergen, the first curated city starting with "ber"
  // Gives the position in the hits; a code that isn't there gets hits.size(), behind every real
  // position.
  auto pos = [&](const char* code) {
    return std::find_if(hits.begin(), hits.end(), [&](const Airport& a) { return a.code == code; }) - hits.begin();
  };
  EXPECT_LT(pos("BGO"), pos("ABZ"));  // Aberdeen only contains "ber"
}

TEST(AirportSearch, SameResultsUnderTheNorwegianLocale) {
  // Taken before the locale changes, so it serves as the reference for the same search afterwards.
  const auto before = codesOf(Airports::search("malm", 6));
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, "nb_NO.UTF-8")) GTEST_SKIP() << "nb_NO.UTF-8 not generated";
  EXPECT_EQ(codesOf(Airports::search("malm", 6)), before);
  EXPECT_EQ(codesOf(Airports::search("lon", 6)), (std::vector<std::string>{"LYR", "LHR", "LGW", "LCX", "LCY", "LDB"}));
  EXPECT_EQ(Airports::region("yyz"), Region::usa);
  EXPECT_TRUE(Airports::cityConsistent("CPH", "KØBENHAVN"));
  // The checks above are EXPECTs, which carry on after a failure, so this line is still reached
  // and later tests get their locale back.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(TextFold, FoldedAndUpperCasedForms) {
  // Accents are dropped, but ß becomes "ss" and ø is kept. The dotted İ becomes a plain i with no
  // leftover combining dot, and a byte that isn't UTF-8 turns into the replacement character
  // U+FFFD.
  const std::pair<const char*, const char*> folded[] = {
      {"Málaga", "malaga"},    {"GÖTEBORG", "goteborg"}, {"Straße", "strasse"}, {"Tromsø", "tromsø"},
      {"İstanbul", "istanbul"}, {"Pointe-à-Pitre", "pointe-a-pitre"}, {"", ""}, {"a\xff", "a\xEF\xBF\xBD"},
  };
  for (const auto& [in, out] : folded) EXPECT_EQ(tv::text::folded(in), out) << in;
  EXPECT_EQ(tv::text::upperCased("osl"), "OSL");
  // Upper-casing reaches beyond ASCII and keeps the letters, where folding would turn å into a
  // plain a.
  EXPECT_EQ(tv::text::upperCased("æøå"), "ÆØÅ");
}

// Under a Turkish locale the C library and GLib upper-case "i" as "İ"; codes must not follow it.
TEST(TextFold, CodesAndLookupsIgnoreATurkishLocale) {
  // The object has to live to the end of the test, since each check below depends on the locale it
  // sets.
  tv::test::ScopedLocale turkish("tr_TR.UTF-8");
  ASSERT_TRUE(turkish.active()) << "tr_TR.UTF-8 is missing: scripts/install-deps generates it";
  // Blanks around a code are trimmed, and the order is kept. Both "ist" and "lis" hold the letter
  // that Turkish rules would turn into İ, which no table key contains.
  EXPECT_EQ(tv::Search::codes(" ist, bll,lis"), (std::vector<std::string>{"IST", "BLL", "LIS"}));
  EXPECT_EQ(tv::text::upperCased("ist"), "IST");
  // The other direction is at risk too: Turkish rules lower-case "I" to a dotless ı, and the
  // folded name would no longer match.
  EXPECT_EQ(tv::text::folded("ISTANBUL"), "istanbul");
  auto ist = Airports::byCode().find(tv::text::upperCased("ist"));
  ASSERT_NE(ist, Airports::byCode().end());
  EXPECT_EQ(ist->second.city, "Istanbul");
  EXPECT_EQ(Airports::region("ist"), Region::europe);
  EXPECT_EQ(Airports::metro("mxp"), "Milano");
  EXPECT_EQ(Airports::metro("lis"), "Lisboa");
  EXPECT_TRUE(Airports::cityConsistent("fco", "Rome"));
  EXPECT_EQ(codesOf(Airports::search("istanbul", 6)).front(), "IST");
}
