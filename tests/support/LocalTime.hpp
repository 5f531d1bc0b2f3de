// A local time of day on a calendar day, for tests whose expected texts name that day.
#pragma once

#include <glib.h>

#include "models/Date.hpp"

namespace tv::test {

// Noon by default, so the day holds in any time zone the tests run in.
inline Date localTime(int year, int month, int day, int hour = 12, int minute = 0) {
  GDateTime* dt = g_date_time_new_local(year, month, day, hour, minute, 0);
  Date t = static_cast<Date>(g_date_time_to_unix(dt));
  g_date_time_unref(dt);
  return t;
}

}  // namespace tv::test
