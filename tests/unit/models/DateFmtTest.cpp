// Date texts: the stored day form in the local zone, the display forms, ages, and no locale influence.
#include <gtest/gtest.h>

#include <glib.h>

#include <clocale>
#include <cstdlib>

#include "models/DateFmt.hpp"

namespace DateFmt = tv::DateFmt;

namespace {

// Runs the tests of this file in Oslo time, whatever the machine's zone.
class OsloTime : public ::testing::Test {
protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    if (tz) oldTz_ = tz;
    g_setenv("TZ", "Europe/Oslo", TRUE);
  }
  void TearDown() override {
    if (hadTz_) g_setenv("TZ", oldTz_.c_str(), TRUE);
    else g_unsetenv("TZ");
  }

private:
  bool hadTz_ = false;
  std::string oldTz_;
};

// 2025-03-14T23:30:00Z: already the 15th in Oslo.
constexpr tv::Date kLateEveningUtc = 1741995000;

}  // namespace

using IsoDay = OsloTime;

TEST_F(IsoDay, FormatsTheLocalCalendarDay) {
  EXPECT_EQ(DateFmt::iso.format(kLateEveningUtc), "2025-03-15");
  EXPECT_EQ(DateFmt::iso.format(kLateEveningUtc - 3600), "2025-03-14");  // 23:30 local
  EXPECT_EQ(DateFmt::iso.format(-1e14), "");  // before year 1: no day
  // Beyond the 64-bit range (a damaged stored or shared time): no day, and no overflowing conversion.
  for (double far : {1e300, -1e300, 9.3e18, -9.3e18, 1e16}) EXPECT_EQ(DateFmt::iso.format(far), "") << far;
}

TEST_F(IsoDay, ParsesToLocalMidnightAndBack) {
  // Across both daylight-saving changes the parsed day formats back to itself.
  for (const char* day : {"2025-03-30", "2025-10-26", "2024-02-29", "2025-01-01", "2025-12-31"}) {
    auto d = DateFmt::iso.parse(day);
    ASSERT_TRUE(d) << day;
    EXPECT_EQ(DateFmt::iso.format(*d), day);
    EXPECT_NE(DateFmt::iso.format(*d - 1), day) << "not midnight: " << day;
  }
  EXPECT_EQ(DateFmt::iso.parse("2025-03-14"), 1741906800.0);  // 2025-03-13T23:00Z
  EXPECT_EQ(DateFmt::iso.parse("2025-3-4"), DateFmt::iso.parse("2025-03-04"));
}

TEST_F(IsoDay, RejectsWhatIsNotADay) {
  for (const char* bad : {"", "2025-02-29", "2025-13-01", "2025-00-10", "2025-01-32", "2025/01/01", "2025-01-01T00",
                          " 2025-01-01", "2025-01", "x025-01-01", "0000-01-01", "2025--01-01", "12025-01-01"})
    EXPECT_FALSE(DateFmt::iso.parse(bad)) << bad;
}

TEST_F(IsoDay, TodayIsTheFormattedNow) {
  const std::string before = DateFmt::iso.format(tv::dateNow());
  const std::string today = DateFmt::today();
  EXPECT_TRUE(today == before || today == DateFmt::iso.format(tv::dateNow()));
}

TEST(DateFmtCompact, CutsDayMonthAndTime) {
  const std::pair<const char*, const char*> cases[] = {
      {"2025-03-14T07:45:00", "14.03 07:45"},
      {"2025-03-14T07:45", "14.03 07:45"},        // exactly 16 characters
      {"2025-03-14T07:4", "2025-03-14T07:4"},     // 15 characters: unchanged
      {"20250314T0745000000", "20250314T0745000000"},  // no "-" in the day part
      {"2025-03-14 07:45:00+01:00", "14.03 07:45"},
      {"", ""},
      {"2025-03-1407:45xxxx", "14.03 7:45x"},  // cut by position, not validated further
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DateFmt::compact(in), out) << in;
}

TEST(DateFmtShortDate, DayMonthAndTwoDigitYear) {
  const std::pair<const char*, const char*> cases[] = {
      {"2025-03-14", "14.03.25"}, {"2025-3-4", "4.3.25"}, {"", ""},
      {"5-3-4", "4.3.5"},         {"2025-03", "2025-03"}, {"2025-03-14-1", "2025-03-14-1"},
      {"-2025--03-14-", "14.03.25"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(DateFmt::shortDate(in), out) << in;
}

TEST(DateFmtAgo, AgeTexts) {
  const tv::Date now = 1741906800;
  const std::pair<double, const char*> cases[] = {
      {-59, "akkurat nå"},        {10, "akkurat nå"},         {-60, "1 min siden"},
      {-3599, "59 min siden"},    {-3600, "1 t siden"},       {-(23 * 3600 + 59 * 60), "23 t siden"},
      {-86400, "1 d siden"},      {-86400 * 40.5, "40 d siden"}, {-1e300, "9000000000000000000 d siden"},
  };
  for (const auto& [offset, text] : cases) EXPECT_EQ(DateFmt::ago(now + offset, now), text) << offset;
  EXPECT_EQ(DateFmt::ago(std::nullopt, now), "ikke sjekket enda");
}

TEST(DateFmtLocale, FormsDoNotFollowTheUserLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  g_setenv("LANG", "nb_NO.UTF-8", TRUE);
  if (!std::setlocale(LC_ALL, "nb_NO.UTF-8")) GTEST_SKIP() << "nb_NO.UTF-8 not generated";
  g_setenv("TZ", "Europe/Oslo", TRUE);
  EXPECT_EQ(DateFmt::iso.format(kLateEveningUtc), "2025-03-15");
  EXPECT_EQ(DateFmt::iso.parse("2025-03-14"), 1741906800.0);
  EXPECT_EQ(DateFmt::compact("2025-03-14T07:45:00"), "14.03 07:45");
  EXPECT_EQ(DateFmt::shortDate("2025-03-14"), "14.03.25");
  EXPECT_EQ(DateFmt::ago(0.0, 90000.0 * 1000), "1041 d siden");
  std::setlocale(LC_ALL, saved.c_str());
  g_unsetenv("LANG");
}
