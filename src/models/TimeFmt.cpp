// ICU formatters, opened once per locale and pattern. ICU's own default locale follows LC_ALL,
// LC_MESSAGES or LANG but never LC_TIME, so the user's locale is read from LC_TIME as the toolkit
// set it and handed to ICU explicitly.
#include "models/TimeFmt.hpp"

#include <unicode/udat.h>
#include <unicode/udatpg.h>
#include <unicode/ustring.h>

#include <clocale>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace tv::TimeFmt {

namespace {

struct Closer {
  void operator()(UDateFormat* f) const { udat_close(f); }
};
using Formatter = std::unique_ptr<UDateFormat, Closer>;

// "dMMM" or "" (the short time style) per locale.
Formatter open(const std::string& locale, const std::string& skeleton) {
  UErrorCode err = U_ZERO_ERROR;
  if (skeleton.empty()) {
    Formatter f(udat_open(UDAT_SHORT, UDAT_NONE, locale.c_str(), nullptr, -1, nullptr, -1, &err));
    return U_FAILURE(err) ? nullptr : std::move(f);
  }
  UDateTimePatternGenerator* gen = udatpg_open(locale.c_str(), &err);
  if (U_FAILURE(err)) return nullptr;
  UChar sk[16];
  u_uastrncpy(sk, skeleton.c_str(), 16);
  UChar pattern[64];
  int32_t len = udatpg_getBestPattern(gen, sk, -1, pattern, 64, &err);
  udatpg_close(gen);
  if (U_FAILURE(err)) return nullptr;
  Formatter f(udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.c_str(), nullptr, -1, pattern, len, &err));
  return U_FAILURE(err) ? nullptr : std::move(f);
}

std::string format(const std::string& locale, const std::string& skeleton, Date d) {
  // A damaged time (NaN, beyond ICU's calendar) formats as nothing rather than as garbage.
  if (!std::isfinite(d) || std::fabs(d) > 1e14) return {};
  static std::map<std::pair<std::string, std::string>, Formatter> cache;
  auto& f = cache[{locale, skeleton}];
  if (!f) f = open(locale, skeleton);
  if (!f) return {};
  UErrorCode err = U_ZERO_ERROR;
  UChar buf[128];
  int32_t n = udat_format(f.get(), d * 1000.0, buf, 128, nullptr, &err);
  if (U_FAILURE(err)) return {};
  char out[512];
  int32_t outLen = 0;
  u_strToUTF8(out, sizeof out, &outLen, buf, n, &err);
  return U_FAILURE(err) ? std::string() : std::string(out, static_cast<std::size_t>(outLen));
}

std::string userLocale() {
  const char* name = std::setlocale(LC_TIME, nullptr);
  return icuLocale(name ? name : "");
}

}  // namespace

std::string icuLocale(std::string_view posixName) {
  std::string_view base = posixName.substr(0, posixName.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return "en_US_POSIX";
  return std::string(base);
}

std::string windowDay(Date d) { return format("nb_NO", "dMMM", d); }

std::string shortTime(Date d) { return format(userLocale(), "", d); }

std::string dayMonth(Date d) { return format(userLocale(), "dMMM", d); }

}  // namespace tv::TimeFmt
