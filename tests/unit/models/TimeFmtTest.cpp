// Views' time texts: the fixed Norwegian day-and-month, and the user's LC_TIME locale (not LANG)
// for the short time and the abbreviated day-and-month.
#include <gtest/gtest.h>

#include <glib.h>

#include <clocale>
#include <string>

#include "models/TimeFmt.hpp"

namespace TimeFmt = tv::TimeFmt;

namespace {

// Local noon of a day, so the expected day holds in any zone the tests run in.
tv::Date localNoon(int y, int m, int d) {
  GDateTime* dt = g_date_time_new_local(y, m, d, 12, 5, 0);
  tv::Date t = static_cast<tv::Date>(g_date_time_to_unix(dt));
  g_date_time_unref(dt);
  return t;
}

// Switches LC_TIME for one test and restores it.
class TimeLocale {
public:
  explicit TimeLocale(const char* name) : old_(std::setlocale(LC_TIME, nullptr)) {
    ok_ = std::setlocale(LC_TIME, name) != nullptr;
  }
  ~TimeLocale() { std::setlocale(LC_TIME, old_.c_str()); }
  bool ok() const { return ok_; }

private:
  std::string old_;
  bool ok_ = false;
};

}  // namespace

TEST(TimeFmt, WindowDayIsNorwegianWhateverTheLocale) {
  struct Row {
    int month;
    int day;
    const char* text;
  };
  const Row rows[] = {{1, 4, "4. jan."}, {3, 11, "11. mar."}, {5, 7, "7. mai"}, {12, 10, "10. des."}};
  TimeLocale c("C");
  for (const auto& r : rows) EXPECT_EQ(TimeFmt::windowDay(localNoon(2025, r.month, r.day)), r.text) << r.text;
}

TEST(TimeFmt, ShortTimeAndDayMonthFollowLcTime) {
  TimeLocale nb("nb_NO.UTF-8");
  if (!nb.ok()) GTEST_SKIP() << "nb_NO.UTF-8 is not generated on this machine";
  // LANG and LC_ALL say nothing here; only LC_TIME is Norwegian.
  EXPECT_EQ(TimeFmt::shortTime(localNoon(2025, 3, 11)), "12:05");
  EXPECT_EQ(TimeFmt::dayMonth(localNoon(2025, 1, 4)), "4. jan.");
}

TEST(TimeFmt, CLocaleUsesEnglishForms) {
  TimeLocale c("C");
  std::string t = TimeFmt::shortTime(localNoon(2025, 3, 11));
  EXPECT_EQ(t.substr(0, 5), "12:05");
  EXPECT_NE(t.find("PM"), std::string::npos);
}

TEST(TimeFmt, IcuLocaleOfPosixNames) {
  EXPECT_EQ(TimeFmt::icuLocale("nb_NO.UTF-8"), "nb_NO");
  EXPECT_EQ(TimeFmt::icuLocale("de_DE@euro"), "de_DE");
  EXPECT_EQ(TimeFmt::icuLocale("C"), "en_US_POSIX");
  EXPECT_EQ(TimeFmt::icuLocale("POSIX"), "en_US_POSIX");
  EXPECT_EQ(TimeFmt::icuLocale(""), "en_US_POSIX");
}

TEST(TimeFmt, DamagedTimesGiveNoText) {
  EXPECT_EQ(TimeFmt::shortTime(1e300), "");
  EXPECT_EQ(TimeFmt::windowDay(0.0 / 0.0), "");
}
