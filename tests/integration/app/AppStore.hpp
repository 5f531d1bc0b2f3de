// The application scenes' store: a fresh data folder whose store and state are read anew, and
// helpers that seed watchers, hits and a summary as the application would have written them.
#pragma once

#include <cstdint>
#include <string>

#include "SampleRecords.hpp"
#include "TempHome.hpp"
#include "engine/PollSummary.hpp"
#include "models/Date.hpp"
#include "models/DateFmt.hpp"
#include "models/Records.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"

namespace tv::test {

class AppStore {
public:
  AppStore() {
    Database::resetShared();
    AppState::resetShared();
    db().set("native_notify", "0");
    db().set("share_hits", "0");
  }
  ~AppStore() {
    Database::resetShared();
    AppState::resetShared();
  }
  AppStore(const AppStore&) = delete;

  static Database& db() { return Database::shared(); }
  // The state as read from the store now.
  static AppState& state() {
    AppState::resetShared();
    return AppState::shared();
  }

  void onboarded() { db().set("onboarded", "1"); }

  static std::string day(int offset) { return DateFmt::iso.format(dateNow() + 86400.0 * offset); }

  // A one-way watcher from `origin` to `dest` over `days` days starting a month ahead.
  std::int64_t watcher(const std::string& name, bool enabled = true, const std::string& origin = "OSL",
                       const std::string& dest = "BKK", int days = 3) {
    Search s = sample::watcher(origin, dest, day(30), day(30 + days - 1));
    s.name = name;
    s.cabins = {"business"};
    s.includePartners = true;
    const std::int64_t id = db().addSearch(s).value_or(0);
    if (!enabled) db().toggleSearch(id);
    return id;
  }

  // One hit of the watcher found `secondsAgo` before now.
  void hit(std::int64_t watcherId, double secondsAgo, bool soldOut = false, const std::string& toCity = "Bangkok",
           int n = 0) {
    Match m = sample::hit(watcherId, "OSL-BKK", day(30 + n), "SK97" + std::to_string(n));
    if (soldOut) m.key += ":soldout";
    m.fromCity = soldOut ? "" : "Oslo";
    m.toCity = soldOut ? "" : toCity;
    m.seats = soldOut ? 0 : 2;
    m.points = soldOut ? 0 : 60000;
    m.soldOut = soldOut;
    m.bookingURL = soldOut ? "" : "https://www.flysas.com/no-no/book/flights?search=OW_OSL-BKK";
    m.foundAt = dateNow() - secondsAgo;
    db().recordMatch(m);
  }

  void lastPoll(Date at) {
    PollSummary p;
    p.at = at;
    p.searches = 1;
    db().set("last_poll", p.toJson().value_or(""));
  }

private:
  TempHome home_;
};

}  // namespace tv::test
