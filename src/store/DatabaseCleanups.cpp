// One-time repairs of stored hits, each guarded by its own `kv` marker so it runs once per store.
#include "store/Database.hpp"

#include "models/Airports.hpp"
#include "store/Settings.hpp"
#include "store/TextList.hpp"

namespace tv {

namespace {
// Read through this connection, not Settings' readers: the shared store is still opening.
constexpr std::string_view kRouteCityMarker = settings::kRouteCityCleanupDone;
constexpr std::string_view kDuplicatesMarker = settings::kDuplicatesCleanupDone;
}  // namespace

// Earlier versions could store a hit whose city names belong to another route. Such a hit is removed
// with every `seen` row of its fare, so the next pass finds the fare afresh.
void Database::cleanUpRouteCities() {
  if (get(kRouteCityMarker) == "1") return;
  struct Doomed {
    std::int64_t id;
    std::string key;
  };
  std::vector<Doomed> doomed;
  query("SELECT id,key,route,from_city,to_city FROM matches WHERE soldout = 0", {}, [&](const SqlRow& row) {
    const auto codes = splitList(row.text(2), '-');
    if (codes.size() != 2) return;
    if (Airports::cityConsistent(codes[0], row.text(3)) && Airports::cityConsistent(codes[1], row.text(4))) return;
    doomed.push_back({row.int64(0), row.text(1)});
  });
  for (const Doomed& d : doomed) {
    execute("DELETE FROM matches WHERE id = ?", {d.id});
    execute("DELETE FROM seen WHERE fare_key = ?", {d.key});
  }
  set(kRouteCityMarker, "1");
}

// Of unsold hits with the same watcher, fare key and cabin only the newest row stays.
void Database::cleanUpDuplicates() {
  if (get(kDuplicatesMarker) == "1") return;
  execute(
      "DELETE FROM matches WHERE soldout = 0 AND id NOT IN (\n"
      "  SELECT MAX(id) FROM matches WHERE soldout = 0\n"
      "  GROUP BY search_id, key, cabin)");
  set(kDuplicatesMarker, "1");
}

}  // namespace tv
