// The compact date entry's reading, stepping and clamping, and the local day of a time.
#include <gtest/gtest.h>

#include <glib.h>

#include <cmath>

#include "views/search/model/DateEntryRules.hpp"

namespace R = tv::DateEntryRules;
using tv::CivilDay;

// Checks the date entry as pure calendar arithmetic: text is parsed to a CivilDay and formatted
// back, a caret position selects the part to step, and the result is kept within years 1 to 9999
// and above an optional minimum. Moving a time to another day then ties these days to local clock
// time. Bad text gives nullopt, while unusable input to the time functions gives a fixed or
// unchanged value.
TEST(DateEntryRules, ReadsDayMonthYear) {
  struct Row {
    const char* text;
    std::optional<CivilDay> day;
  };
  const Row rows[] = {
      {"07.03.2026", CivilDay{2026, 3, 7}},
      {"7.3.2026", CivilDay{2026, 3, 7}},
      {" 31.12.2025\t", CivilDay{2025, 12, 31}},
      {"29.02.2024", CivilDay{2024, 2, 29}},
      {"29.02.2025", std::nullopt},  // a common year
      {"31.04.2026", std::nullopt},
      {"00.01.2026", std::nullopt},
      {"01.13.2026", std::nullopt},
      {"01.01.26", std::nullopt},      // the year has four digits
      {"01.01.20260", std::nullopt},
      {"1.1.0000", std::nullopt},
      {"001.01.2026", std::nullopt},
      {"01-01-2026", std::nullopt},
      {"01.01.2026.", std::nullopt},
      {"1 .1.2026", std::nullopt},
      {"", std::nullopt},
      {"..", std::nullopt},
      {"+1.1.2026", std::nullopt},
  };
  for (const auto& r : rows) EXPECT_EQ(R::parse(r.text), r.day) << '"' << r.text << '"';
}

TEST(DateEntryRules, WritesTwoDigitDayAndMonthAndFourDigitYear) {
  EXPECT_EQ(R::format({2026, 3, 7}), "07.03.2026");
  // The year is padded to four digits because parse() refuses a shorter one; without the zero, the
  // text could not be read back.
  EXPECT_EQ(R::format({812, 12, 31}), "31.12.0812");
  for (CivilDay d : {CivilDay{2024, 2, 29}, CivilDay{1, 1, 1}, CivilDay{9999, 12, 31}})
    EXPECT_EQ(R::parse(R::format(d)), d);
}

TEST(DateEntryRules, TheCaretPicksThePart) {
  using P = R::Part;
  struct Row {
    const char* text;
    std::size_t caret;
    P part;
  };
  // A caret just before a dot still belongs to the part on its left, so 2 is the day and 3 the
  // month. The dots decide, not fixed offsets: in "7.3.2026" position 2 is already the month. A
  // caret past the end counts as the year.
  const Row rows[] = {{"07.03.2026", 0, P::day},   {"07.03.2026", 2, P::day},  {"07.03.2026", 3, P::month},
                      {"07.03.2026", 5, P::month}, {"07.03.2026", 6, P::year}, {"07.03.2026", 10, P::year},
                      {"07.03.2026", 99, P::year}, {"7.3.2026", 2, P::month},  {"", 0, P::day}};
  for (const auto& r : rows) EXPECT_EQ(R::partAt(r.text, r.caret), r.part) << r.text << " @" << r.caret;
  // The second number is one past the part's last character, so 3 to 5 covers "03" without its
  // dots.
  EXPECT_EQ(R::partRange("07.03.2026", P::day), (std::pair<std::size_t, std::size_t>{0, 2}));
  EXPECT_EQ(R::partRange("07.03.2026", P::month), (std::pair<std::size_t, std::size_t>{3, 5}));
  EXPECT_EQ(R::partRange("07.03.2026", P::year), (std::pair<std::size_t, std::size_t>{6, 10}));
}

TEST(DateEntryRules, StepsThroughTheCalendar) {
  using P = R::Part;
  struct Row {
    CivilDay from;
    P part;
    int delta;
    CivilDay to;
  };
  // A month or year step changes that part first and then shortens the day if needed: 31 January
  // plus a month is 28 February, or 29 in 2024. A step beyond the range lands on its last day, so
  // 1 June 9999 plus a year becomes 31 December 9999.
  const Row rows[] = {
      {{2026, 3, 7}, P::day, 1, {2026, 3, 8}},
      {{2026, 3, 31}, P::day, 1, {2026, 4, 1}},
      {{2025, 12, 31}, P::day, 1, {2026, 1, 1}},
      {{2026, 1, 1}, P::day, -1, {2025, 12, 31}},
      {{2024, 2, 28}, P::day, 1, {2024, 2, 29}},
      {{2026, 1, 31}, P::month, 1, {2026, 2, 28}},  // the day stays within the new month
      {{2024, 1, 31}, P::month, 1, {2024, 2, 29}},
      {{2026, 12, 15}, P::month, 1, {2027, 1, 15}},
      {{2026, 1, 15}, P::month, -1, {2025, 12, 15}},
      {{2024, 2, 29}, P::year, 1, {2025, 2, 28}},
      {{2026, 3, 7}, P::year, -1, {2025, 3, 7}},
      {{1, 1, 1}, P::day, -1, {1, 1, 1}},  // the ends of the range hold
      {{9999, 12, 31}, P::month, 1, {9999, 12, 31}},
      {{9999, 6, 1}, P::year, 1, {9999, 12, 31}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(R::step(r.from, r.part, r.delta), r.to)
        << R::format(r.from) << " part " << static_cast<int>(r.part) << " by " << r.delta;
  }
}

TEST(DateEntryRules, ClampingMeetsTheMinimumOnly) {
  const CivilDay min{2026, 5, 10};
  EXPECT_EQ(R::clampTo({2026, 5, 9}, min), min);
  EXPECT_EQ(R::clampTo({2025, 12, 31}, min), min);
  EXPECT_EQ(R::clampTo({2026, 5, 10}, min), min);
  EXPECT_EQ(R::clampTo({2026, 5, 11}, min), (CivilDay{2026, 5, 11}));
  // Without a minimum, the day passes through untouched.
  EXPECT_EQ(R::clampTo({1990, 1, 1}, std::nullopt), (CivilDay{1990, 1, 1}));
}

TEST(DateEntryRules, MovingToAnotherDayKeepsTheTimeOfDay) {
  // 14:05:30.25 local time on 10 March 2027 (tests run in Europe/Oslo; DST starts 28 March).
  GDateTime* dt = g_date_time_new_local(2027, 3, 10, 14, 5, 30);
  // Unix time from GLib is in whole seconds, so the quarter second is added by hand.
  tv::Date t = static_cast<tv::Date>(g_date_time_to_unix(dt)) + 0.25;
  g_date_time_unref(dt);
  EXPECT_EQ(R::localDay(t), (CivilDay{2027, 3, 10}));
  // From 10 March to 9 May is 60 days, but the clock goes forward in between. Adding 60 times
  // 86400 seconds would give 15:05:30, so the move has to rebuild the local time.
  tv::Date moved = R::onDay(t, {2027, 5, 9});
  EXPECT_EQ(R::localDay(moved), (CivilDay{2027, 5, 9}));
  GDateTime* m = g_date_time_new_from_unix_local(static_cast<gint64>(moved));
  EXPECT_EQ(g_date_time_get_hour(m), 14);
  EXPECT_EQ(g_date_time_get_minute(m), 5);
  EXPECT_EQ(g_date_time_get_second(m), 30);
  g_date_time_unref(m);
  // The fraction must survive the move too, as GLib's seconds alone would lose it.
  EXPECT_DOUBLE_EQ(moved - static_cast<double>(static_cast<gint64>(moved)), 0.25);
  // Unusable inputs change nothing.
  EXPECT_EQ(R::onDay(t, {2027, 2, 30}), t);
  // NaN has no local day, and the epoch's date is the defined answer.
  EXPECT_EQ(R::localDay(std::nan("")), (CivilDay{1970, 1, 1}));
}
