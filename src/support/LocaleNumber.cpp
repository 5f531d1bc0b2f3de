// Whole numbers written for people to read, grouped as the user's locale groups them.
#include "support/LocaleNumber.hpp"

#include <clocale>
#include <cstdio>
#include <locale.h>

#include "platform/NumText.hpp"

namespace tv {

std::string groupedInteger(std::int64_t v) {
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (!loc) return num::toText(v);
  // The C library's own grouping (the "'" flag), under the user's locale for this one call only,
  // so the rest of the process keeps whatever numeric locale it has.
  locale_t previous = uselocale(loc);
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%'lld", static_cast<long long>(v));
  uselocale(previous);
  freelocale(loc);
  if (n < 0 || n >= static_cast<int>(sizeof buf)) return num::toText(v);
  return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace tv
