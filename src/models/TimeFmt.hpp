// Times of day and day-and-month texts for the views, through ICU: the search card's fixed
// Norwegian "d. MMM", and the short time and abbreviated day-and-month of the user's locale.
#pragma once

#include <string>
#include <string_view>

#include "models/Date.hpp"

namespace tv::TimeFmt {

// The day of the month, a full stop, a blank and the abbreviated month, always in Norwegian
// Bokmål ("11. mar."), in the local time zone. The date-window fields and the card's window texts.
std::string windowDay(Date d);

// The time of day without a date in the short form of the user's time locale ("14:05" in nb_NO).
std::string shortTime(Date d);

// The day with the abbreviated month name in the user's time locale ("4. jan." in nb_NO).
std::string dayMonth(Date d);

// The ICU locale of a POSIX locale name: "nb_NO.UTF-8" gives "nb_NO"; "C", "POSIX" and "" give
// "en_US_POSIX". Exposed for the tests.
std::string icuLocale(std::string_view posixName);

}  // namespace tv::TimeFmt
