// Number texts without the locale, UTF-8 repair, character prefixes and locale-free letter case.
#include <gtest/gtest.h>

#include <clocale>

#include "ScopedLocale.hpp"
#include "platform/LetterCase.hpp"
#include "platform/NumText.hpp"
#include "platform/Utf8.hpp"

// Pins down how numbers, UTF-8 and letter case turn into text and back. Parsing gives an empty
// result for input it refuses, so "12x" or a run of twenty nines fails instead of giving a partial
// or clipped number. The locale belongs to the whole process, so a test that changes it has to put
// it back for those that follow.
TEST(NumText, RoundTripsAndRejectsJunk) {
  EXPECT_EQ(tv::num::toText(10.0), "10");
  EXPECT_EQ(tv::num::toText(10.5), "10.5");
  EXPECT_EQ(tv::num::toText(std::int64_t{-42}), "-42");
  EXPECT_EQ(tv::num::parseDouble("5.0"), 5.0);
  EXPECT_EQ(tv::num::parseDouble(" 30 "), 30.0);
  EXPECT_FALSE(tv::num::parseDouble("5,0"));
  EXPECT_FALSE(tv::num::parseDouble(""));
  EXPECT_FALSE(tv::num::parseDouble("abc"));
  EXPECT_EQ(tv::num::parseInt("123"), 123);
  EXPECT_FALSE(tv::num::parseInt("12x"));
  EXPECT_FALSE(tv::num::parseInt("99999999999999999999"));
}

TEST(NumText, IgnoresTheProcessLocale) {
  // Under a comma-decimal locale (when the machine has one) the texts must not change.
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied because the next setlocale call may overwrite the text this pointer refers to.
  std::string saved = old ? old : "C";
  if (!std::setlocale(LC_ALL, "nb_NO.UTF-8")) GTEST_SKIP() << "nb_NO.UTF-8 not generated";
  EXPECT_EQ(tv::num::toText(5.0), "5");
  EXPECT_EQ(tv::num::toText(2.5), "2.5");
  EXPECT_EQ(tv::num::parseDouble("5.0"), 5.0);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Utf8, RepairsAndCountsCharacters) {
  EXPECT_TRUE(tv::utf8::isValid("Tromsø"));
  // The literal is split because b is a hex digit and would otherwise join the \xff escape.
  EXPECT_FALSE(tv::utf8::isValid("a\xff" "b"));
  EXPECT_EQ(tv::utf8::makeValid("a\xff" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(tv::utf8::makeValid(std::string("a\0b", 3)), std::string("a\0b", 3));
  // A three-byte character cut after two bytes gives one U+FFFD for each leftover byte.
  EXPECT_EQ(tv::utf8::makeValid("\xe2\x82"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  // Counts characters, not bytes: the four kept here take seven bytes.
  EXPECT_EQ(tv::utf8::prefix("ØÆÅabc", 4), "ØÆÅa");
  EXPECT_EQ(tv::utf8::prefix("ab", 10), "ab");
  EXPECT_EQ(tv::utf8::length("ØÆÅ"), 3u);
}

TEST(LetterCase, FullMappingsTheSameInEveryLocale) {
  const std::pair<std::string, std::string> upper[] = {
      {"ist", "IST"}, {"æøå", "ÆØÅ"}, {"straße", "STRASSE"}, {"ǆ", "Ǆ"}, {std::string("a\0b", 3), std::string("A\0B", 3)},
      {"a\xff", "A\xEF\xBF\xBD"}, {"", ""},
  };
  const std::pair<std::string, std::string> lower[] = {
      {"IST", "ist"}, {"ÆØÅ", "æøå"}, {"IŞIK", "işik"}, {"İ", "i"}, {"ÌÍĨĮ", "ìíĩį"}, {"Ｉ", "ｉ"},
  };
  for (const char* locale : {"C", "tr_TR.UTF-8", "nb_NO.UTF-8"}) {
    tv::test::ScopedLocale scoped(locale);
    ASSERT_TRUE(scoped.active()) << locale << " is missing: scripts/install-deps generates it";
    for (const auto& [in, out] : upper) EXPECT_EQ(tv::letterCase::upper(in), out) << locale << ": " << in;
    for (const auto& [in, out] : lower) EXPECT_EQ(tv::letterCase::lower(in), out) << locale << ": " << in;
  }
}
