// The texts of a hit's flight timeline: the two ends' times and sub-lines, the next-day marker and
// the travel time with the stops, cut from the hit's display texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "models/Records.hpp"

namespace tv::FlightTimeline {

// A display text "12.03 14:05" splits at its blanks (runs of blanks count as one) into the date part
// "12.03" and the time part "14:05". Any other number of pieces: the whole text is the time part and
// the date part is empty.
std::string timePart(std::string_view text);
std::string datePart(std::string_view text);

// The first and last code of the route at "-" ("OSL" for a route without "-"; empty without one).
std::string legFrom(const Match& m);
std::string legTo(const Match& m);

struct DayMonth {
  long long day;
  long long month;

  bool operator==(const DayMonth&) const = default;
};
// The day and month at the start of a display text: its first blank-separated piece must be two
// integers joined by "."; none otherwise.
std::optional<DayMonth> dayMonth(std::string_view text);

// 1 when both ends have a day and month and they differ (a later or an earlier day alike, the year
// ignored), else 0: the marker never reads more than "+1".
int plusDays(const Match& m);
// "+1", or the empty text without a marker.
std::string markerText(int plusDays);

// "2t 5m · direkte", or the stops text alone without a travel time.
std::string middleText(const Match& m);

struct Content {
  std::string departTime;
  std::string departSub;  // "OSL · 12.03"; the separator stays when the date part is empty
  std::string middle;
  std::string arriveTime;
  std::string arriveSub;
  int arrivePlusDays = 0;  // the departure end never has a marker

  bool operator==(const Content&) const = default;
};
Content content(const Match& m);

}  // namespace tv::FlightTimeline
