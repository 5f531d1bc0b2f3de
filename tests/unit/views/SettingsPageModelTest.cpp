// The settings page's interval picker and login-check button, and the picker's selection for what
// the store holds.
#include <gtest/gtest.h>

#include "TempHome.hpp"
#include "store/Database.hpp"
#include "store/Settings.hpp"
#include "views/settings/model/SettingsPageModel.hpp"

namespace {

namespace S = tv::SettingsPage;
using tv::SASLoginStatus;

TEST(SettingsPageModel, IntervalSegments) {
  // ASSERT ends the test here if the count is wrong, so the indexing below can't run past the end
  // of the list.
  ASSERT_EQ(S::kIntervals.size(), 3u);
  EXPECT_EQ(S::intervalLabel(S::kIntervals[0]), "5 min");
  EXPECT_EQ(S::intervalLabel(S::kIntervals[1]), "10 min");
  EXPECT_EQ(S::intervalLabel(S::kIntervals[2]), "30 min");
}

// The selection follows the interval the state read from the store at start.
TEST(SettingsPageModel, PickerSelectionForStoredTexts) {
  // Declared first, so the temporary home is in place before the shared database is reset and
  // used, and is destroyed only after the reset on the last line.
  tv::test::TempHome home;
  tv::Database::resetShared();
  struct Case {
    const char* stored;
    std::optional<std::size_t> segment;
  };
  // Text that isn't a number, such as "abc" or an empty string, selects segment 1, the same as 10
  // minutes. A real number with no segment of its own, such as 15 or 5.5, selects nothing and
  // isn't rounded to a neighbour.
  const Case cases[] = {
      {"5.0", 0}, {"10", 1}, {"10.0", 1}, {"30.0", 2}, {"15", std::nullopt}, {"abc", 1}, {"", 1}, {"5.5", std::nullopt},
  };
  for (const auto& c : cases) {
    // Each text overwrites the one before it under the same key, so one database serves all the
    // cases.
    tv::Database::shared().set(tv::settings::kPollIntervalMin, c.stored);
    EXPECT_EQ(S::selectedInterval(tv::settings::pollIntervalMin()), c.segment) << '"' << c.stored << '"';
  }
  tv::Database::resetShared();
}

TEST(SettingsPageModel, LoginCheckIsDisabledWhileCheckingOrPolling) {
  struct Case {
    SASLoginStatus status;
    bool running;
    bool enabled;
  };
  // Either condition alone disables the button. With neither, all three settled states, even a
  // confirmed login, leave it enabled.
  const Case cases[] = {
      {SASLoginStatus::unknown, false, true},  {SASLoginStatus::loggedIn(1), false, true},
      {SASLoginStatus::loggedOut, false, true}, {SASLoginStatus::checking, false, false},
      {SASLoginStatus::unknown, true, false},   {SASLoginStatus::checking, true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(S::canCheckLogin(c.status, c.running), c.enabled);
}

}  // namespace
