// Reading a leg run's texts: which days count as missing, which were really looked up again, and
// which pair keys are read at all.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/RunParse.hpp"

using namespace tv;
using namespace tv::legs;

namespace {

// Reads a fixture whole. A file that cannot be opened yields an empty string instead of an error,
// so a caller has to check for that before it trusts the text.
std::string fixture(const char* name) {
  std::ifstream in(std::string(TV_FIXTURES) + "/sas/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(RunParse, OnlyDaysWithAvailabilityDataAreVisitedAndTheRestCountAsMissing) {
  struct Case {
    const char* name;
    std::optional<std::string> text;
    bool missing;
    // Not simply the opposite of missing: an error body is an answer, so its day is not missing,
    // yet it has no flights field and is not visited either.
    bool visited;
  };
  const Case cases[] = {
      {"no text", std::nullopt, true, false},
      {"not JSON", std::string("<html>Service unavailable</html>"), true, false},
      {"JSON array", std::string("[1,2]"), true, false},
      {"JSON text", std::string("\"outboundFlights\""), true, false},
      {"error body", std::string(R"({"errors":[{"code":"500"}]})"), false, false},
      {"empty flights", std::string(R"({"outboundFlights":[]})"), false, true},
      {"flights of another type", std::string(R"({"outboundFlights":"none"})"), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One pair with one day, so each count below can only be 0 or 1. The day goes in as 20250314
    // and comes back dashed in the visited prefix.
    LegRunResult run{{"OSL-BKK", {{"20250314", c.text}}}};
    auto parsed = parseRun(run, ResponseForm::award);
    EXPECT_TRUE(parsed.fares.empty());
    EXPECT_EQ(parsed.missingDays, c.missing ? 1u : 0u);
    EXPECT_EQ(parsed.visited.contains("2025-03-14-OSL-BKK-"), c.visited);
    EXPECT_EQ(parsed.visited.size(), c.visited ? 1u : 0u);
  }
}

TEST(RunParse, FaresAreParsedWithTheCodesOfThePairKey) {
  std::string text = fixture("award-mixed-cabins.json");
  ASSERT_FALSE(text.empty());
  struct Case {
    const char* key;
    bool read;
  };
  // Empty parts between dashes are ignored, so "-OSL--BKK-" still gives OSL and BKK. Three parts
  // or a single one do not make a pair.
  const Case cases[] = {{"OSL-BKK", true}, {"-OSL--BKK-", true}, {"OSL-BKK-ARN", false}, {"OSLBKK", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The second day has no text: it counts as missing under a readable key, but adds nothing
    // under a skipped one.
    LegRunResult run{{c.key, {{"20250314", text}, {"20250315", std::nullopt}}}};
    auto parsed = parseRun(run, ResponseForm::award);
    if (!c.read) {
      EXPECT_TRUE(parsed.fares.empty());
      EXPECT_EQ(parsed.missingDays, 0u) << "a key that is not one pair is skipped whole";
      EXPECT_TRUE(parsed.visited.empty());
      continue;
    }
    ASSERT_FALSE(parsed.fares.empty());
    for (const auto& f : parsed.fares) EXPECT_TRUE(f.key.starts_with("2025-03-14-OSL-BKK-")) << f.key;
    EXPECT_EQ(parsed.missingDays, 1u);
    EXPECT_EQ(parsed.visited, (std::set<std::string>{"2025-03-14-OSL-BKK-"}));
  }
}

TEST(RunParse, APairWithNoDaysReachedGivesNothing) {
  LegRunResult run{{"OSL-BKK", {}}};
  auto parsed = parseRun(run, ResponseForm::offers);
  EXPECT_TRUE(parsed.fares.empty());
  EXPECT_EQ(parsed.missingDays, 0u);
  EXPECT_TRUE(parsed.visited.empty());
}
