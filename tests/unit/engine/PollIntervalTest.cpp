// The interval and cursor texts, the worker's clamp of the stored minutes and the capped sleep.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "engine/PollInterval.hpp"
#include "store/Settings.hpp"

namespace iv = tv::interval;

namespace {
// The worker's reading of a stored text: the settings' one parser, then the clamp.
double minutesFor(std::optional<std::string_view> stored, double fallback) {
  return iv::minutesBetweenPasses(stored ? tv::settings::parseMinutes(*stored) : std::nullopt, fallback);
}
}  // namespace

TEST(PollInterval, MinutesFromTheStoredText) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::optional<std::string> stored;
    double want;
  };
  const Case cases[] = {
      {std::nullopt, 10}, {"5", 5},      {"5.0", 5},     {"30.0", 30},   {"0.5", 1},    {"-3", 1},
      {" 5", 10},         {"5 ", 10},    {"", 10},       {"abc", 10},    {"5,0", 10},   {"nan", 1},
      {"inf", inf},       {"-inf", 1},   {"+2.5", 2.5},  {"1e1", 10},    {"1e12", 1e12}, {"0x10", 10},
  };
  for (const auto& c : cases) {
    auto got = minutesFor(c.stored ? std::optional<std::string_view>(*c.stored) : std::nullopt, 10);
    EXPECT_EQ(got, c.want) << (c.stored ? *c.stored : "<missing>");
  }
  EXPECT_EQ(iv::minutesBetweenPasses(std::nullopt, 0.2), 1) << "the fallback is clamped too";
}

TEST(PollInterval, ReadsFiveUnderANorwegianLocale) {
  std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "nb_NO.UTF-8")) GTEST_SKIP() << "nb_NO.UTF-8 is not generated";
  double got = minutesFor(std::string_view("5.0"), 10);
  double comma = minutesFor(std::string_view("5,0"), 10);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(got, 5);
  EXPECT_EQ(comma, 10) << "the stored form is the C locale's";
}

TEST(PollInterval, SleepIsCappedAtTheLargestNanosecondCount) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(iv::sleepSeconds(5), 300);
  // The second argument is the length of a minute in seconds: 5 * 0.02 = 0.1, against 5 * 60 = 300
  // by default.
  EXPECT_EQ(iv::sleepSeconds(5, 0.02), 0.1);
  EXPECT_EQ(iv::sleepSeconds(inf), iv::kMaxSleepSeconds);
  EXPECT_EQ(iv::sleepSeconds(1e300), iv::kMaxSleepSeconds);
  // Multiplying the largest double by 60 overflows to infinity, which must still end at the cap.
  EXPECT_EQ(iv::sleepSeconds(std::numeric_limits<double>::max()), iv::kMaxSleepSeconds);
  // 307445734.5 minutes are 18446744070 seconds, about 3.7 seconds below 2^64 nanoseconds.
  EXPECT_LT(iv::sleepSeconds(307445734.5), iv::kMaxSleepSeconds) << "just under 2^64 ns stays itself";
  EXPECT_EQ(iv::sleepSeconds(std::nan("")), 0);
}

TEST(PollInterval, CursorTextIsAWholeNumberOrNothing) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> want;
  };
  // One leading sign is allowed, but it needs a digit after it. Both ends of the 64-bit range are
  // read, and one past the upper end gives nothing instead of wrapping or being clamped.
  const Case cases[] = {
      {"0", 0},          {"60", 60},       {"+7", 7},          {"-5", -5},
      {" 5", {}},        {"5 ", {}},       {"5.0", {}},        {"", {}},
      {"+", {}},         {"--5", {}},      {"+-5", {}},        {"abc", {}},
      {"9223372036854775807", INT64_MAX}, {"9223372036854775808", {}}, {"-9223372036854775808", INT64_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(iv::parseWhole(c.text), c.want) << c.text;
}
