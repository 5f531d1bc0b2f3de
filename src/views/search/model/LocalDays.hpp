// Calendar days in the local time zone: the date fields hold days only, so days are what compare.
#pragma once

#include "models/Date.hpp"

namespace tv {

// `days` calendar days after `d` at the same local time of day, across summer-time changes too.
Date addLocalDays(Date d, int days);
// Whether two times fall on the same local calendar day.
bool sameLocalDay(Date a, Date b);

}  // namespace tv
