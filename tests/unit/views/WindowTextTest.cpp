// The date window's short text: Norwegian months, the end's year written once.
#include <gtest/gtest.h>

#include <glib.h>

#include "views/search/model/WindowText.hpp"

namespace {

// Noon keeps the date well away from midnight and from the usual clock changes. The GDateTime is
// owned here, so it's released once its seconds have been read.
tv::Date localNoon(int y, int m, int d) {
  GDateTime* dt = g_date_time_new_local(y, m, d, 12, 0, 0);
  tv::Date t = static_cast<tv::Date>(g_date_time_to_unix(dt));
  g_date_time_unref(dt);
  return t;
}

}  // namespace

TEST(WindowText, OneYearWindow) {
  EXPECT_EQ(tv::windowText(localNoon(2026, 3, 11), localNoon(2026, 3, 25)), "11. mar. – 25. mar. 2026");
}

TEST(WindowText, AcrossTheYearEndOnlyTheEndsYear) {
  // The start's year is dropped even though it differs, so 2025 appears nowhere.
  EXPECT_EQ(tv::windowText(localNoon(2025, 12, 20), localNoon(2026, 1, 5)), "20. des. – 5. jan. 2026");
}

TEST(WindowText, AnInvertedWindowIsShownAsItIs) {
  // The ends aren't swapped: the later date stays first, and the year still follows the second
  // one.
  EXPECT_EQ(tv::windowText(localNoon(2026, 5, 7), localNoon(2026, 5, 1)), "7. mai – 1. mai 2026");
}
