// The hit and seen-fare statements of the store and the reader of a `matches` row.
#include "store/Database.hpp"

#include "models/DateFmt.hpp"
#include "store/TextList.hpp"

namespace tv {

// The indexes follow the column order of the SELECT in recentMatches(); a column added or moved
// there must be changed here as well.
Match Database::matchFromRow(const SqlRow& row) {
  Match m;
  m.id = row.int64(0);
  m.searchId = row.int64(1);
  m.key = row.text(2);
  m.route = row.text(3);
  m.fromCity = row.text(4);
  m.toCity = row.text(5);
  m.depart = row.text(6);
  m.arrive = row.text(7);
  m.stopsText = row.text(8);
  m.flight = row.text(9);
  m.cabin = row.text(10);
  m.seats = row.int64(11);
  m.points = row.int64(12);
  m.travelDate = row.text(13);
  m.bookingURL = row.text(14);
  m.soldOut = row.flag(15);
  m.foundAt = row.real(16);
  m.durationMinutes = row.int64(17);
  // Derived rather than stored: -1 is the watcher id under which shared hits are recorded.
  m.isCommunity = m.searchId == -1;
  return m;
}

// The highest ids come first, and the limit applies after the day filter, so past hits take up no
// places. Sold-out hits are included; newToday() leaves them out itself.
std::vector<Match> Database::recentMatches(std::int64_t limit) {
  std::vector<Match> out;
  // Day texts compare as plain text; a hit without a travel day is always current.
  query(
      "SELECT id,search_id,key,route,from_city,to_city,depart,arrive,stops_text,flight,cabin,seats,points,"
      "travel_date,booking_url,soldout,found_at,duration_min FROM matches "
      "WHERE travel_date = '' OR travel_date >= ? ORDER BY id DESC LIMIT ?",
      {DateFmt::today(), limit}, [&](const SqlRow& row) { out.push_back(matchFromRow(row)); });
  return out;
}

// A watcher without current unsold hits has no entry, so a missing key means zero. Shared hits are
// counted under -1. No row limit applies, so a count can exceed the hits that recentMatches()
// returns.
std::map<std::int64_t, std::int64_t> Database::activeMatchCounts() {
  std::map<std::int64_t, std::int64_t> out;
  query(
      "SELECT search_id, COUNT(*) FROM matches WHERE soldout = 0 AND (travel_date = '' OR travel_date >= ?) "
      "GROUP BY search_id",
      {DateFmt::today()}, [&](const SqlRow& row) { out[row.int64(0)] = row.int64(1); });
  return out;
}

// The values are bound by position and must keep the order of the 17 named columns. `m.id` is not
// written, and the statement has no conflict clause for repeats: notifyFreshCommunityHits() checks
// the seen fares before it records a hit.
void Database::recordMatch(const Match& m) {
  execute(
      "INSERT INTO matches (search_id,key,route,from_city,to_city,depart,arrive,stops_text,flight,cabin,seats,"
      "points,travel_date,booking_url,soldout,found_at,duration_min) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {m.searchId, m.key, m.route, m.fromCity, m.toCity, m.depart, m.arrive, m.stopsText, m.flight, m.cabin,
       m.seats, m.points, m.travelDate, m.bookingURL, m.soldOut, m.foundAt, m.durationMinutes});
}

// Returns an empty map when the watcher has no seen fares.
SeenMap Database::seenCabins(std::int64_t searchId) {
  SeenMap out;
  query("SELECT fare_key,cabins,label FROM seen WHERE search_id = ?", {searchId},
        [&](const SqlRow& row) { out[row.text(0)] = {splitCabins(row.text(1)), row.text(2)}; });
  return out;
}

// Keeps one row per watcher and fare, which needs a unique key on that pair for the conflict
// clause. The new cabins replace the old ones and are not merged: after {A, B}, storing {B} leaves
// {B}.
void Database::upsertSeen(std::int64_t searchId, std::string_view key, const std::set<std::string>& cabins,
                          std::string_view label) {
  execute(
      "INSERT INTO seen (search_id,fare_key,cabins,label) VALUES (?,?,?,?) "
      "ON CONFLICT(search_id,fare_key) DO UPDATE SET cabins=excluded.cabins, label=excluded.label",
      {searchId, key, joinCabins(cabins), label});
}

}  // namespace tv
