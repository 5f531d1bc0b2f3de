// The `kv` settings as the rest of the application reads them, with their values when missing.
#include "ScopedLocale.hpp"
#include "StoreFixture.hpp"
#include "store/Settings.hpp"

namespace tv::test {
namespace {

TEST_F(StoreTest, FlagsOnlyOnForOneOrTheirDefault) {
  // Each key is paired with the function that reads it, so one loop can hold every flag to the
  // same rules.
  const struct {
    std::string_view key;
    bool (*read)();
    bool whenMissing;
  } flags[] = {
      {settings::kOnboarded, settings::onboarded, false},
      {settings::kNativeNotify, settings::nativeNotify, true},
      {settings::kNotifySoldout, settings::notifySoldout, true},
      {settings::kShareHits, settings::shareHits, true},
      {settings::kAutoLogin, settings::autoLogin, false},
  };
  const struct {
    const char* value;
    bool on;
  } values[] = {{"1", true}, {"0", false}, {"", false}, {"true", false}, {" 1", false}, {"01", false}};
  for (const auto& f : flags) {
    // The default can be seen only before the first set() below, while the key has no row.
    EXPECT_EQ(f.read(), f.whenMissing) << f.key;
    for (const auto& v : values) {
      db().set(f.key, v.value);
      // The value is compared as text, so " 1" and "01" are off although they read as the number
      // 1. An empty value is off even for flags that default to on: the default covers a missing
      // row only.
      EXPECT_EQ(f.read(), v.on) << f.key << "=" << v.value;
    }
  }
}

// These names are the keys in existing files. If one changed, the saved value would no longer be
// found and the setting would fall back to its default.
TEST_F(StoreTest, KeysAreTheStoredNames) {
  EXPECT_EQ(settings::kOnboarded, "onboarded");
  EXPECT_EQ(settings::kNativeNotify, "native_notify");
  EXPECT_EQ(settings::kNotifySoldout, "notify_soldout");
  EXPECT_EQ(settings::kShareHits, "share_hits");
  EXPECT_EQ(settings::kCommunityURL, "community_url");
  EXPECT_EQ(settings::kPollIntervalMin, "poll_interval_min");
  EXPECT_EQ(settings::kAutoLogin, "auto_login");
  EXPECT_EQ(settings::kLastPoll, "last_poll");
  // The number is appended to a fixed prefix, so each id gets a row of its own.
  EXPECT_EQ(settings::lookupCursorKey(42), "lookup_cursor_42");
}

TEST_F(StoreTest, PollIntervalIsTenUnlessTheWholeTextIsANumber) {
  EXPECT_EQ(settings::pollIntervalMin(), 10.0);
  const struct {
    const char* stored;
    double minutes;
  } cases[] = {{"5.0", 5}, {"30.0", 30}, {"10", 10}, {"2.5", 2.5}, {"1e1", 10}, {"", 10},
               {"abc", 10}, {" 5", 10}, {"5 ", 10}, {"\t5", 10}, {"5\n", 10}, {"5,0", 10}, {"5min", 10}};
  for (const auto& c : cases) {
    db().set(settings::kPollIntervalMin, c.stored);
    // A number at the start is not enough: "5min" and "5 " give 10, not 5, and so does "5,0",
    // because only a point is taken as the decimal sign. Leading blanks are refused as well.
    EXPECT_EQ(settings::pollIntervalMin(), c.minutes) << c.stored;
  }
}

// The one reading of the stored minutes, shared by the state (10 when none) and the worker's timer.
TEST_F(StoreTest, StoredPollIntervalIsNoneUnlessTheWholeTextIsANumber) {
  EXPECT_EQ(settings::storedPollIntervalMin(), std::nullopt);
  const struct {
    const char* stored;
    std::optional<double> minutes;
  } cases[] = {{"5.0", 5}, {"0.5", 0.5}, {"-3", -3}, {"1e12", 1e12}, {"", std::nullopt}, {" 5", std::nullopt},
               {"5\n", std::nullopt}, {"5,0", std::nullopt}, {"0x10", std::nullopt}};
  for (const auto& c : cases) {
    db().set(settings::kPollIntervalMin, c.stored);
    EXPECT_EQ(settings::storedPollIntervalMin(), c.minutes) << c.stored;
    EXPECT_EQ(settings::parseMinutes(c.stored), c.minutes) << c.stored;
  }
}

TEST_F(StoreTest, LookupCursorsAreKeptPerWatcher) {
  EXPECT_EQ(settings::lookupCursor(7), std::nullopt);
  settings::setLookupCursor(7, 60);
  settings::setLookupCursor(8, 120);
  EXPECT_EQ(settings::lookupCursor(7), "60");
  EXPECT_EQ(db().get("lookup_cursor_8"), "120");
}

TEST_F(StoreTest, TextSettingsAreNoneUntilWritten) {
  EXPECT_EQ(settings::communityURL(), std::nullopt);
  EXPECT_EQ(settings::lastPoll(), std::nullopt);
  db().set(settings::kCommunityURL, "");
  EXPECT_EQ(settings::communityURL(), "");  // an empty address is kept: it switches the client off
  db().set(settings::kLastPoll, R"({"newAlerts":1})");
  EXPECT_EQ(settings::lastPoll(), R"({"newAlerts":1})");
  settings::setLastPoll(R"({"newAlerts":2})");
  EXPECT_EQ(db().get(settings::kLastPoll), R"({"newAlerts":2})");
}

// The settings page's writes read back as they were meant, also under a locale with a decimal comma.
TEST_F(StoreTest, WritersStoreFlagsAndMinutesWithoutTheLocale) {
  // This locale writes 7.5 as "7,5". Stored that way, the value would not count as a number and
  // would read back as 10, so both writing and reading have to ignore the locale.
  ScopedLocale nb("nb_NO.UTF-8");
  settings::setFlag(settings::kShareHits, false);
  EXPECT_EQ(db().get(settings::kShareHits), "0");
  settings::setFlag(settings::kShareHits, true);
  EXPECT_EQ(db().get(settings::kShareHits), "1");
  const struct {
    double minutes;
    const char* stored;
  } cases[] = {{5, "5.0"}, {10, "10.0"}, {30, "30.0"}, {7.5, "7.5"}, {120, "120.0"}};
  for (const auto& c : cases) {
    settings::setPollIntervalMin(c.minutes);
    // Whole minutes keep one decimal, so 5 is stored as "5.0" and 120 as "120.0".
    EXPECT_EQ(db().get(settings::kPollIntervalMin), c.stored);
    EXPECT_EQ(settings::pollIntervalMin(), c.minutes) << c.stored;
  }
}

}  // namespace
}  // namespace tv::test
