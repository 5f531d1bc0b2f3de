// Local calendar arithmetic on GLib's GDateTime, the stored day form for the comparison.
#include "views/search/model/LocalDays.hpp"

#include <glib.h>

#include <cmath>

#include "models/DateFmt.hpp"

namespace tv {

Date addLocalDays(Date d, int days) {
  // Anything GLib cannot place on a calendar comes back unchanged.
  if (!std::isfinite(d) || std::fabs(d) > 1e14) return d;
  const double whole = std::floor(d);
  GDateTime* start = g_date_time_new_from_unix_local(static_cast<gint64>(whole));
  if (!start) return d;
  GDateTime* moved = g_date_time_add_days(start, days);
  g_date_time_unref(start);
  if (!moved) return d;
  const Date out = static_cast<Date>(g_date_time_to_unix(moved)) + (d - whole);
  g_date_time_unref(moved);
  return out;
}

bool sameLocalDay(Date a, Date b) { return DateFmt::iso.format(a) == DateFmt::iso.format(b); }

}  // namespace tv
