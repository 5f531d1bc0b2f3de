// The flight timeline's texts: the split of the display texts, the codes and sub-lines, the "+1"
// marker with its quirks, and the middle text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "HitFixtures.hpp"
#include "views/hits/model/FlightTimelineModel.hpp"

namespace {

namespace FT = tv::FlightTimeline;

// Builds hits that differ in their departure, arrival and route texts and checks the timeline
// content made from them, then the date parse and the middle text by themselves. flight() sets
// zero minutes, so the first table sees the bare stop text in the middle and varies only the ends
// and the marker. The last test puts minutes back on a hit from the same builder.
tv::Match flight(std::string depart, std::string arrive, std::string route = "OSL-CPH") {
  tv::Match m = tvtest::hit(1, 1, std::move(route));
  m.depart = std::move(depart);
  m.arrive = std::move(arrive);
  m.stopsText = "direkte";
  m.durationMinutes = 0;
  return m;
}

TEST(FlightTimelineModel, EndsAndMarker) {
  struct Case {
    const char* what;
    tv::Match m;
    FT::Content want;
  };
  // Each wanted content reads departure time, departure sub-line, middle text, arrival time,
  // arrival sub-line, marker. A text gives a separate time and date only when it has exactly two
  // pieces, while the marker compares the day and month of the first pieces. So "12.03 14:05 CET"
  // shows whole, yet 12.03 against 13.03 still sets the marker to 1.
  const Case cases[] = {
      {"same day", flight("12.03 14:05", "12.03 19:30"),
       {"14:05", "OSL · 12.03", "direkte", "19:30", "CPH · 12.03", 0}},
      {"next day", flight("12.03 22:10", "13.03 07:05"),
       {"22:10", "OSL · 12.03", "direkte", "07:05", "CPH · 13.03", 1}},
      {"two days later is still +1", flight("12.03 22:10", "14.03 07:05"),
       {"22:10", "OSL · 12.03", "direkte", "07:05", "CPH · 14.03", 1}},
      {"an earlier day is +1 too", flight("13.03 22:10", "12.03 07:05"),
       {"22:10", "OSL · 13.03", "direkte", "07:05", "CPH · 12.03", 1}},
      {"same day number, next month", flight("12.03 22:10", "12.04 07:05"),
       {"22:10", "OSL · 12.03", "direkte", "07:05", "CPH · 12.04", 1}},
      {"no blank: whole text as time, no marker", flight("2025-03-12", "13.03 07:05"),
       {"2025-03-12", "OSL · ", "direkte", "07:05", "CPH · 13.03", 0}},
      {"runs of blanks count as one", flight("12.03  14:05", "12.03   19:30"),
       {"14:05", "OSL · 12.03", "direkte", "19:30", "CPH · 12.03", 0}},
      {"three pieces: whole texts, yet the marker", flight("12.03 14:05 CET", "13.03 07:05 CET"),
       {"12.03 14:05 CET", "OSL · ", "direkte", "13.03 07:05 CET", "CPH · ", 1}},
      {"a route without '-'", flight("12.03 14:05", "12.03 19:30", "OSL"),
       {"14:05", "OSL · 12.03", "direkte", "19:30", "OSL · 12.03", 0}},
      {"an empty route", flight("12.03 14:05", "12.03 19:30", ""),
       {"14:05", " · 12.03", "direkte", "19:30", " · 12.03", 0}},
      {"three codes: first and last", flight("12.03 14:05", "12.03 19:30", "OSL-CPH-JFK"),
       {"14:05", "OSL · 12.03", "direkte", "19:30", "JFK · 12.03", 0}},
      {"empty texts", flight("", ""), {"", "OSL · ", "direkte", "", "CPH · ", 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(FT::content(c.m), c.want) << c.what;
  EXPECT_EQ(FT::markerText(0), "");
  EXPECT_EQ(FT::markerText(1), "+1");
}

TEST(FlightTimelineModel, DayAndMonthOfTheFirstPiece) {
  // The first piece must split at its dots into exactly two integers. "12. 03" fails because the
  // blank ends the piece at "12.", and the twenty-digit number fails because it overflows. No
  // calendar range is applied, as the accepted month -3 shows.
  const std::pair<const char*, std::optional<FT::DayMonth>> cases[] = {
      {"12.03 14:05", FT::DayMonth{12, 3}},
      {"  12.03", FT::DayMonth{12, 3}},
      {"+12.-3 x", FT::DayMonth{12, -3}},  // the ordinary integer parse takes a sign
      {"12..03", FT::DayMonth{12, 3}},     // empty pieces dropped
      {"12.03.2025 14:05", std::nullopt},
      {"a.03", std::nullopt},
      {"12. 03", std::nullopt},
      {"+-1.3", std::nullopt},
      {"+.3", std::nullopt},
      {"99999999999999999999.3", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(FT::dayMonth(text), want) << text;
}

TEST(FlightTimelineModel, MiddleTextWithAndWithoutTravelTime) {
  // 125 minutes are 2 * 60 + 5, hence "2t 5m". A zero part is left out, so 120 gives "2t" and 45
  // gives "45m". Without a positive duration the separator goes too.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "direkte"}, {-5, "direkte"}, {45, "45m · direkte"}, {125, "2t 5m · direkte"}, {120, "2t · direkte"},
      {700, "11t 40m · direkte"},
  };
  for (const auto& [minutes, want] : cases) {
    tv::Match m = flight("12.03 14:05", "12.03 19:30");
    m.durationMinutes = minutes;
    EXPECT_EQ(FT::middleText(m), want) << minutes;
  }
}

}  // namespace
