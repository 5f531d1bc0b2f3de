// The watchers scenes' ground: a fresh store in a temporary data folder with the state read from
// it, a worker of the scene's own on a scripted engine, and helpers that seed watchers, hits and a
// stored summary the way the application would have written them.
#pragma once

#include <cstdint>
#include <string>

#include "StateWorker.hpp"
#include "../engine/FakeEngine.hpp"
#include "../engine/FareTexts.hpp"
#include "SampleRecords.hpp"
#include "TempHome.hpp"
#include "engine/PollSummary.hpp"
#include "engine/Worker.hpp"
#include "models/DateFmt.hpp"
#include "models/Records.hpp"
#include "state/AppState.hpp"
#include "store/Database.hpp"
#include "ui/Harness.hpp"

namespace tv::test {

class WatchersStore {
public:
  WatchersStore() {
    Database::resetShared();
    AppState::resetShared();
    // No notification and no shared-hits traffic from the scenes' passes.
    db().set("native_notify", "0");
    db().set("share_hits", "0");
    db().set("community_url", "http://127.0.0.1:9/");
    setLegEngine(&engine);
  }
  ~WatchersStore() {
    // A pass still under way ends at its next lookup; let it, before the store goes.
    for (const Search& s : db().listSearches())
      if (s.enabled) db().toggleSearch(s.id);
    ui::waitFor([&] { return !worker.isRunning(); }, std::chrono::seconds(10));
    ui::spin(std::chrono::milliseconds(30));
    setLegEngine(nullptr);
    Database::resetShared();
    AppState::resetShared();
  }
  WatchersStore(const WatchersStore&) = delete;

  static Database& db() { return Database::shared(); }
  AppState& state() { return AppState::shared(); }

  // Stores a watcher (paused when `enabled` is false) and returns its id; the state is not reloaded.
  std::int64_t add(const Search& s, bool enabled = true) {
    const std::int64_t id = db().addSearch(s).value_or(0);
    if (!enabled) db().toggleSearch(id);
    return id;
  }
  // The watcher's last check, `secondsAgo` before now.
  void checked(std::int64_t id, double secondsAgo, std::int64_t found = 0) {
    db().execute("UPDATE searches SET last_checked = ?, last_found = ? WHERE id = ?", {dateNow() - secondsAgo, found, id});
  }
  // `n` current hits of the watcher (travel day a month ahead).
  void hits(std::int64_t id, int n, const std::string& route = "OSL-JFK") {
    for (int i = 0; i < n; ++i) {
      Match m = sample::hit(id, route, day(30 + i), "SK90" + std::to_string(i));
      m.seats = 2;
      m.points = 60000;
      m.foundAt = dateNow();
      db().recordMatch(m);
    }
  }
  void lastPoll(const PollSummary& p) { db().set("last_poll", p.toJson().value_or("")); }
  Search stored(std::int64_t id) {
    for (const Search& s : db().listSearches())
      if (s.id == id) return s;
    return {};
  }
  bool exists(std::int64_t id) { return stored(id).id == id && id != 0; }

  // The local day `offset` days from today, "yyyy-MM-dd".
  static std::string day(int offset) {
    Date noon = DateFmt::iso.parse(DateFmt::today()).value_or(dateNow()) + 12 * 3600.0;
    return DateFmt::iso.format(noon + offset * 86400.0);
  }

  static Search watcher(std::string name, std::string origin, std::string destination, int fromDay, int toDay) {
    Search s = sample::watcher(std::move(origin), std::move(destination), day(fromDay), day(toDay));
    s.name = std::move(name);
    return s;
  }

  TempHome home;
  FakeEngine engine;
  test::StateWorker worker;
};

// "20260311" for the engine's day "2026-03-11".
inline std::string dashedDay(const std::string& compact) {
  if (compact.size() != 8) return compact;
  return compact.substr(0, 4) + "-" + compact.substr(4, 2) + "-" + compact.substr(6, 2);
}

}  // namespace tv::test

namespace tv::test {

// A count of rows of the store (`sql` selects one number).
inline std::int64_t countOf(const std::string& sql, const SqlParams& params = {}) {
  std::int64_t n = -1;
  Database::shared().query(sql, params, [&](const SqlRow& r) { n = r.int64(0); });
  return n;
}

// Records every write of a watcher's enabled flag in a table of the test's own.
inline void recordEnabledWrites() {
  auto& db = Database::shared();
  db.execute("CREATE TABLE IF NOT EXISTS enabled_writes (search_id INTEGER, enabled INTEGER)");
  db.execute(
      "CREATE TRIGGER IF NOT EXISTS enabled_written AFTER UPDATE OF enabled ON searches "
      "BEGIN INSERT INTO enabled_writes VALUES (NEW.id, NEW.enabled); END");
}
inline std::int64_t enabledWrites(std::int64_t id) {
  return countOf("SELECT COUNT(*) FROM enabled_writes WHERE search_id = ?", {id});
}

}  // namespace tv::test
