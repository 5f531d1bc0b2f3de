// The window text from the fixed Norwegian day-and-month form and the end's local year.
#include "views/search/model/WindowText.hpp"

#include <glib.h>

#include <cmath>

#include "models/TimeFmt.hpp"
#include "platform/NumText.hpp"

namespace tv {

namespace {

std::string localYear(Date d) {
  if (!std::isfinite(d) || std::fabs(d) > 1e14) return {};
  GDateTime* dt = g_date_time_new_from_unix_local(static_cast<gint64>(std::floor(d)));
  if (!dt) return {};
  std::string year = num::toText(static_cast<std::int64_t>(g_date_time_get_year(dt)));
  g_date_time_unref(dt);
  return year;
}

}  // namespace

std::string windowText(Date from, Date to) {
  return TimeFmt::windowDay(from) + " – " + TimeFmt::windowDay(to) + " " + localYear(to);
}

}  // namespace tv
