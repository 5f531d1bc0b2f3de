// Notifications through a real GIO application to the test session's recording server: texts,
// the three-hour rule, both switches, the locale's digit grouping and markup escaping.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include "NotifyRecording.hpp"
#include "SampleRecords.hpp"
#include "support/LocaleNumber.hpp"
#include "support/Notifier.hpp"

namespace tv {
namespace {

using test::Notification;

// Every hit made here has the same key, so two of them differ for the three-hour rule only by
// cabin. Tests that send several new fares rely on this.
Match hit(std::string cabin = "business", std::int64_t points = 45000) {
  Match m = test::sample::osloBangkok();
  m.key += ",TG955";
  m.cabin = cabin;
  m.stopsText = "1 stopp (CPH)";
  m.points = points;
  return m;
}

class NotifierTest : public test::NotifyTest {};

// Whether `got` is the digit groups joined by one of the blanks a locale may separate thousands with.
bool groupedAs(const std::string& got, std::initializer_list<const char*> groups) {
  // The same separator must be used throughout: {"1", "234", "567"} matches "1 234 567" but not a
  // mix of blanks. A single group has no separator and must match exactly, which is how plain
  // digits are checked.
  for (const char* sep : {"\u00a0", "\u202f", " "}) {
    std::string joined;
    for (const char* g : groups) joined += (joined.empty() ? "" : sep) + std::string(g);
    if (got == joined) return true;
  }
  return false;
}

TEST_F(NotifierTest, TextsOfTheThreeKindsOfHit) {
  Notifier::notifyNewFare(hit());
  Notifier::notifyCommunityFare(hit("economy", 0));
  // The cabins go in as economy, business and come out as "Business, Økonomi", because the labels
  // are sorted.
  Notifier::notifySoldOut("OSL-BKK 2025-03-14 · SK123,TG955", {"economy", "business"});
  auto got = log.settle();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].summary, "✈️ Ny bonusreise: Oslo → Bangkok");
  EXPECT_EQ(got[0].body, "Business · 2 seter · 45000 poeng\n14.03 07:45 → 15.03 06:10 · 1 stopp (CPH)");
  EXPECT_EQ(got[1].summary, "👥 Fellesskapet fant: Oslo → Bangkok");
  EXPECT_EQ(got[1].body,
            "Økonomi · 2 seter\n14.03 07:45 → 15.03 06:10 · 1 stopp (CPH) — book raskt, plassene forsvinner fort");
  EXPECT_EQ(got[2].summary, "🔴 Utsolgt");
  EXPECT_EQ(got[2].body, "OSL-BKK 2025-03-14 · SK123,TG955\nBusiness, Økonomi er ikke lenger tilgjengelig");
}

// Zero and negative points drop the points part altogether, and 1 is the smallest value shown.
TEST_F(NotifierTest, FareLineByCabinAndPoints) {
  struct Case {
    const char* cabin;
    std::int64_t points;
    const char* firstLine;
  };
  const Case cases[] = {
      {"premeco", 1, "Premium · 2 seter · 1 poeng"},
      {"first", 0, "First · 2 seter"},
      {"economy", -5, "Økonomi · 2 seter"},
      {"lounge", 999, "lounge · 2 seter · 999 poeng"},  // not a cabin: shown as it is
  };
  // All the cases share one key within the same three hours, and get through only because each has
  // its own cabin.
  for (const auto& c : cases) Notifier::notifyNewFare(hit(c.cabin, c.points));
  auto got = log.settle();
  ASSERT_EQ(got.size(), std::size(cases));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].body.substr(0, got[i].body.find('\n')), cases[i].firstLine);
  }
}

// The order is that of the translated labels, not of the cabin keys: P is U+0050, l is U+006C and
// Ø is U+00D8. Sorted by key, economy would have come first.
TEST_F(NotifierTest, SoldOutLabelsSortByCodePoint) {
  Notifier::notifySoldOut("L", {"economy", "premeco", "lounge"});
  auto got = log.settle();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].body, "L\nPremium, lounge, Økonomi er ikke lenger tilgjengelig");
}

TEST_F(NotifierTest, SameCabinOfAFareAtMostOnceInThreeHours) {
  double now = 1'700'000'000;
  // The clock counts in seconds and reads the local by reference, so attemptAt() moves the time
  // just by setting it.
  Notifier::setClockForTesting([&] { return now; });
  auto attemptAt = [&](double hours, const char* cabin = "business") {
    now = 1'700'000'000 + hours * 3600;
    Notifier::notifyNewFare(hit(cabin));
  };
  attemptAt(0);              // out
  attemptAt(0, "economy");   // another cabin: out
  attemptAt(2 + 59.0 / 60);  // suppressed
  // Four hours have passed since the last one sent, at 0. Had the try at 2:59 restarted the
  // window, only about one hour would have passed and this would be held back.
  attemptAt(4);              // out: the suppressed try did not move the window
  attemptAt(7);              // out: exactly three hours later
  // Half an hour before the last one sent, at 7, so the elapsed time is negative and counts as
  // inside the window.
  attemptAt(6.5);            // the clock went back: suppressed
  auto got = log.settle();
  // Sent at 0 for business, at 0 for economy, at 4 and at 7.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[1].body.rfind("Økonomi", 0), 0u);
}

TEST_F(NotifierTest, SharedHitsAndSoldOutHaveNoRepeatRule) {
  Notifier::notifyCommunityFare(hit());
  Notifier::notifyCommunityFare(hit());
  Notifier::notifySoldOut("L", {"first"});
  Notifier::notifySoldOut("L", {"first"});
  EXPECT_EQ(log.settle().size(), 4u);
}

TEST_F(NotifierTest, EachNotificationIsANewOne) {
  Notifier::post("samme", "tekst");
  Notifier::post("samme", "tekst");
  auto got = log.settle();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0].id, got[1].id);  // the server was never asked to replace one
}

TEST_F(NotifierTest, NativeSwitchStopsEveryNotification) {
  struct Case {
    const char* value;  // nullptr: key missing
    bool on;
  };
  // The missing key must come first, because the setting stays in place from one round to the
  // next. Only a missing key or exactly "1" means on.
  const Case cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"ja", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(missing)");
    // A log of its own for each round, so the count does not include notifications from earlier
    // rounds.
    test::NotifyLog round;
    if (c.value) setSetting("native_notify", c.value);
    Notifier::notifyNewFare(hit());
    // Every round sends the same fare and cabin. Without forgetting it, the round with "1" would
    // get 3 notifications instead of 4, as the first round's window would still be open.
    Notifier::forgetRecentForTesting();
    Notifier::notifyCommunityFare(hit());
    Notifier::notifySoldOut("L", {"first"});
    Notifier::post("Test", "fra innstillingene");
    EXPECT_EQ(round.settle().size(), c.on ? 4u : 0u);
  }
}

// The window is recorded even when nothing is shown, so switching notifications on does not bring
// out a hit that was already found while they were off.
TEST_F(NotifierTest, NewHitWhileSwitchedOffStillStartsItsWindow) {
  setSetting("native_notify", "0");
  Notifier::notifyNewFare(hit());
  setSetting("native_notify", "1");
  Notifier::notifyNewFare(hit());
  EXPECT_TRUE(log.settle().empty());
}

TEST_F(NotifierTest, SoldOutSwitchStopsOnlySoldOut) {
  setSetting("notify_soldout", "0");
  Notifier::notifySoldOut("L", {"business"});
  Notifier::notifyNewFare(hit());
  Notifier::notifyCommunityFare(hit());
  auto got = log.settle();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0].summary, "🔴 Utsolgt");
  EXPECT_NE(got[1].summary, "🔴 Utsolgt");
}

TEST_F(NotifierTest, OutsideTextStaysText) {
  Match m = hit();
  m.fromCity = "Ås & <b>Ski</b>";
  m.stopsText = "1 stopp <i>&amp;</i>";
  Notifier::notifyNewFare(m);
  // D-Bus strings must be valid UTF-8, so the stray byte has to be replaced before sending. It
  // arrives as U+FFFD, with the text around it kept.
  Notifier::post("tittel", std::string("ugyldig \xff tekst"));
  auto got = log.settle();
  ASSERT_EQ(got.size(), 2u);
  // The summary is plain text in the protocol; the body is markup for this server, so escaped.
  EXPECT_EQ(got[0].summary, "✈️ Ny bonusreise: Ås & <b>Ski</b> → Bangkok");
  // The ampersand of the entity already in the text is escaped once more, so the reader sees the
  // characters exactly as they came in.
  gchar* escaped = g_markup_escape_text("14.03 07:45 → 15.03 06:10 · 1 stopp <i>&amp;</i>", -1);
  EXPECT_EQ(got[0].body.substr(got[0].body.find('\n') + 1), escaped);
  g_free(escaped);
  EXPECT_EQ(got[1].body, "ugyldig \uFFFD tekst");
}

TEST_F(NotifierTest, PointsGroupedAsTheNorwegianLocaleGroupsThem) {
  // Set while the process is running, so groupedInteger() has to follow the environment as it is
  // at the call, not a locale read once at start.
  g_setenv("LC_ALL", "nb_NO.UTF-8", TRUE);
  // The C library's nb_NO data separates thousands with a (narrow) no-break space.
  ASSERT_TRUE(groupedAs(groupedInteger(45000), {"45", "000"}))
      << "nb_NO.UTF-8 is missing: scripts/install-deps generates it; got " << groupedInteger(45000);
  Notifier::notifyNewFare(hit("business", 45000));
  auto got = log.settle();
  ASSERT_EQ(got.size(), 1u);
  std::string line = got[0].body.substr(0, got[0].body.find('\n'));
  // The separator depends on the installed locale data, so the expected text is built with
  // groupedInteger() itself. The check above has already shown that its result is grouped
  // correctly.
  EXPECT_EQ(line, "Business · 2 seter · " + groupedInteger(45000) + " poeng");
}

TEST(LocaleNumber, GroupsByTheEnvironmentsLocale) {
  struct Case {
    const char* locale;
    std::int64_t value;
    std::initializer_list<const char*> groups;
  };
  // The sign stays with the first group and takes no separator. INT64_MIN is included because its
  // positive counterpart does not fit in 64 signed bits, so formatting by negating first would
  // overflow.
  const Case cases[] = {
      {"C", 1234567, {"1234567"}},
      {"nb_NO.UTF-8", 999, {"999"}},
      {"nb_NO.UTF-8", 1234567, {"1", "234", "567"}},
      {"nb_NO.UTF-8", -45000, {"-45", "000"}},
      {"nb_NO.UTF-8", INT64_MIN, {"-9", "223", "372", "036", "854", "775", "808"}},
      {"xx_NOWHERE.UTF-8", 45000, {"45000"}},  // unknown locale: plain digits
  };
  for (const auto& c : cases) {
    g_setenv("LC_ALL", c.locale, TRUE);
    std::string got = groupedInteger(c.value);
    EXPECT_TRUE(groupedAs(got, c.groups)) << c.locale << " " << c.value << ": " << got;
  }
  g_unsetenv("LC_ALL");
}

}  // namespace
}  // namespace tv
