// The stored form of a pass summary: round trip, key names, and lenient reading of damaged texts.
#include <gtest/gtest.h>

#include <clocale>

#include <nlohmann/json.hpp>

#include "engine/PollSummary.hpp"

using tv::PollSummary;

namespace {

// A summary is written with toJson and read back with fromJson, and the tests compare it whole
// with this sample. Its time ends in .125, which a double holds exactly, and its error texts have
// letters outside ASCII, so lost digits or broken UTF-8 would show. Reading is lenient about
// single members but not about the outer form: only a JSON object gives a summary. Writing gives
// no value when a text isn't valid UTF-8.
PollSummary sample() {
  PollSummary s;
  s.at = 1734567890.125;
  s.searches = 3;
  s.fetched = 41;
  s.matches = 7;
  s.newAlerts = 2;
  s.soldOut = 1;
  s.errors = {"søk 4: SAS ga ingen data — sjekk EuroBonus-innloggingen (Innstillinger).", "søk 9: x"};
  return s;
}

}  // namespace

TEST(PollSummary, RoundTripKeepsEveryFieldAndTheFraction) {
  auto text = sample().toJson();
  ASSERT_TRUE(text);
  // The error texts contain a colon and a blank too, so the search includes the quote that closes
  // a key.
  EXPECT_EQ(text->find("\": "), std::string::npos) << "compact, no blank after a key: " << *text;
  EXPECT_EQ(text->find(", \""), std::string::npos) << "compact, no blank between members: " << *text;
  auto obj = nlohmann::json::parse(*text);
  // The stored names differ from the fields: newAlerts is "new" and soldOut is "soldout".
  EXPECT_EQ(obj["new"], 2);
  EXPECT_EQ(obj["soldout"], 1);
  EXPECT_DOUBLE_EQ(obj["at"].get<double>(), 1734567890.125);
  auto back = PollSummary::fromJson(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, sample());
}

TEST(PollSummary, RoundTripUnderANorwegianLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, "nb_NO.UTF-8")) GTEST_SKIP() << "nb_NO.UTF-8 is not generated";
  auto text = sample().toJson();
  // The missing text is handled here instead of by an ASSERT, which would return before the locale
  // is restored.
  auto back = text ? PollSummary::fromJson(*text) : std::nullopt;
  std::setlocale(LC_ALL, saved.c_str());
  ASSERT_TRUE(back);
  // The decimal point must stay a dot; a comma would break the number in JSON.
  EXPECT_NE(text->find("1734567890.125"), std::string::npos) << *text;
  EXPECT_EQ(*back, sample());
}

TEST(PollSummary, ReadsDamagedTextsLeniently) {
  struct Case {
    const char* text;
    bool reads;
    PollSummary want;
  };
  PollSummary zeros;
  PollSummary someErrors;
  someErrors.errors = {"a", "b"};
  PollSummary counted;
  counted.at = 12.5;
  counted.searches = 2;
  PollSummary wholeFloats;
  wholeFloats.fetched = 7;
  wholeFloats.newAlerts = 3;
  wholeFloats.soldOut = 1;
  // A member of the wrong type keeps its default while the others are still read. Numbers in
  // quotes, true and 1.5 are no integers, so those counts stay 0. One entry that isn't a string
  // drops the whole error list: ["a",3] gives no errors, not "a".
  const Case cases[] = {
      {"[1,2]", false, {}},
      {"not json", false, {}},
      {"", false, {}},
      {"\"text\"", false, {}},
      {"{}", true, zeros},
      {R"({"errors":["a","b"]})", true, someErrors},
      {R"({"errors":["a",3]})", true, zeros},
      {R"({"errors":"a"})", true, zeros},
      {R"({"at":"12.5","searches":"2","new":1.5,"soldout":null})", true, zeros},
      {R"({"at":12.5,"searches":2,"fetched":true})", true, counted},
      // Whole values written with a fraction or an exponent are integers; 2^63 is not one.
      {R"({"fetched":7.0,"new":3e0,"soldout":1.0,"matches":9223372036854775808})", true, wholeFloats},
  };
  for (const auto& c : cases) {
    auto got = PollSummary::fromJson(c.text);
    EXPECT_EQ(got.has_value(), c.reads) << c.text;
    if (got && c.reads) {
      EXPECT_EQ(*got, c.want) << c.text;
    }
  }
}

TEST(PollSummary, TextThatIsNotUtf8CannotBeWritten) {
  PollSummary s;
  // \xC3 opens a two-byte character, but "(" can't continue it.
  s.errors = {std::string("s\xC3(k")};
  EXPECT_FALSE(s.toJson());
}
