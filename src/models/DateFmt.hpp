// The shared date texts: the stored day form, a hit's departure form, a window's short day and ages.
// Every form is cut from the texts or built from fixed words, so none follows the user's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "models/Date.hpp"

namespace tv::DateFmt {

// The stored day form "yyyy-MM-dd" (Gregorian calendar, the local time zone).
struct IsoDay {
  // The local calendar day of `d`.
  std::string format(Date d) const;
  // Local midnight of a valid day "yyyy-MM-dd" (month and day may have one digit); none otherwise.
  std::optional<Date> parse(std::string_view text) const;
};
inline constexpr IsoDay iso{};

// Today's local day, the store's notion of "today".
std::string today();
// "2025-03-14T07:45:00" becomes "14.03 07:45"; any other shape comes back unchanged.
std::string compact(std::string_view text);
// "2025-03-14" becomes "14.03.25"; any other shape comes back unchanged.
std::string shortDate(std::string_view text);
// Age of a watcher's last check: "akkurat nå", "5 min siden", "3 t siden", "2 d siden".
std::string ago(std::optional<Date> date, Date now = dateNow());

}  // namespace tv::DateFmt
