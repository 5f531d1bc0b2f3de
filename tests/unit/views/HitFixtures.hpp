// Small hits, watchers and local times for the hits-page model tests.
#pragma once

#include <glib.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SampleRecords.hpp"
#include "models/Date.hpp"
#include "models/Records.hpp"

namespace tvtest {

// An available hit of watcher `searchId` on `route`, found at `foundAt`.
inline tv::Match hit(std::int64_t id, std::int64_t searchId, std::string route, tv::Date foundAt = 1000,
                     std::string travelDate = "2025-03-12", std::int64_t points = 50000) {
  tv::Match m = tv::test::sample::hit(searchId, std::move(route), std::move(travelDate));
  m.id = id;
  m.seats = 2;
  m.points = points;
  m.foundAt = foundAt;
  return m;
}

// A shared hit: fetched (searchId 0) or stored (-1).
inline tv::Match shared(std::int64_t id, std::int64_t searchId, std::string route, tv::Date foundAt = 1000) {
  tv::Match m = hit(id, searchId, std::move(route), foundAt);
  m.isCommunity = true;
  return m;
}

// A sold-out record as the worker stores it: the fare key + ":soldout", the seen label as route,
// empty cities and zeros.
inline tv::Match soldOut(std::int64_t id, std::int64_t searchId, std::string fareKey, tv::Date foundAt = 1000) {
  tv::Match m;
  m.id = id;
  m.searchId = searchId;
  m.key = fareKey + ":soldout";
  m.route = "label of " + fareKey;
  m.cabin = "business";
  m.travelDate = fareKey.substr(0, 10);
  m.soldOut = true;
  m.foundAt = foundAt;
  return m;
}

inline tv::Search watcher(std::int64_t id, std::string origin, std::string destination, bool roundTrip) {
  tv::Search s = tv::test::sample::watcher(std::move(origin), std::move(destination), "2025-03-01", "2025-03-31");
  if (roundTrip) s = tv::test::sample::roundTrip(std::move(s), "2025-04-01", "2025-04-30");
  s.id = id;
  return s;
}

inline std::vector<std::int64_t> ids(const std::vector<tv::Match>& hits) {
  std::vector<std::int64_t> out;
  for (const auto& m : hits) out.push_back(m.id);
  return out;
}

// A local wall-clock time (the tests run with TZ=Europe/Oslo, but any zone works).
inline tv::Date localTime(int y, int mo, int d, int h, int mi, int s = 0) {
  GDateTime* dt = g_date_time_new_local(y, mo, d, h, mi, s);
  tv::Date t = static_cast<tv::Date>(g_date_time_to_unix(dt));
  g_date_time_unref(dt);
  return t;
}

// Switches the C library's locale for one category while it lives, and the environment's LC_ALL
// (which the grouped numbers read); both come back afterwards.
class ScopedLocale {
public:
  ScopedLocale(int category, const char* name) : category_(category), old_(std::setlocale(category, nullptr)) {
    const char* env = g_getenv("LC_ALL");
    hadEnv_ = env != nullptr;
    if (env) oldEnv_ = env;
    ok_ = std::setlocale(category, name) != nullptr;
    g_setenv("LC_ALL", name, TRUE);
  }
  ~ScopedLocale() {
    std::setlocale(category_, old_.c_str());
    if (hadEnv_)
      g_setenv("LC_ALL", oldEnv_.c_str(), TRUE);
    else
      g_unsetenv("LC_ALL");
  }
  bool ok() const { return ok_; }

private:
  int category_;
  std::string old_;
  std::string oldEnv_;
  bool hadEnv_ = false;
  bool ok_ = false;
};

}  // namespace tvtest
