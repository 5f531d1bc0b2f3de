// The compact date entry's rules: the "dd.MM.yyyy" text, the part under the caret that Up and Down
// step, the stepping itself and the lower bound that only the user's own edits meet.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "models/Date.hpp"

namespace tv {

// One calendar day.
struct CivilDay {
  int year = 1970;
  int month = 1;
  int day = 1;
  auto operator<=>(const CivilDay&) const = default;
};

namespace DateEntryRules {

// The years an entry reads and steps through.
inline constexpr int minYear = 1;
inline constexpr int maxYear = 9999;

bool valid(CivilDay d);
int daysInMonth(int year, int month);

// "07.03.2026".
std::string format(CivilDay d);

// Reads day, month and year joined by full stops: one or two digits each for day and month, four
// for the year, blanks around the whole allowed ("7.3.2026" reads too). None for anything else,
// and for a day the calendar lacks (31.04., 29.02. of a common year).
std::optional<CivilDay> parse(std::string_view text);

enum class Part { day, month, year };

// The part that holds the caret at character `caret` of `text`: the number of full stops before it
// (0 the day, 1 the month, more the year).
Part partAt(std::string_view text, std::size_t caret);

// The character range [begin, end) of one part in `text`, for selecting the part just stepped.
std::pair<std::size_t, std::size_t> partRange(std::string_view text, Part part);

// Steps one part by `delta` through the calendar: the day moves across month and year ends, the
// month across year ends with the day kept where the new month has it (31 January + 1 month is the
// last of February); the year keeps day and month (29 February + 1 year is 28 February).
// Stays within minYear…maxYear.
CivilDay step(CivilDay d, Part part, int delta);

// The day itself, or `minimum` when the day lies before it.
CivilDay clampTo(CivilDay d, std::optional<CivilDay> minimum);

// The local calendar day of a time, and a time moved to another local day at the same time of day.
CivilDay localDay(Date t);
Date onDay(Date t, CivilDay d);

}  // namespace DateEntryRules

}  // namespace tv
