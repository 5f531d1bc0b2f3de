// The watcher statements of the store and the reader of a `searches` row.
#include "store/Database.hpp"

#include <sqlite3.h>

#include "models/TLLog.hpp"
#include "platform/NumText.hpp"
#include "store/Settings.hpp"
#include "store/TextList.hpp"

namespace tv {

namespace {
constexpr std::string_view kSearchColumns =
    "id,name,origin,destination,cabins,min_seats,max_stops,date_from,date_to,return_date_from,"
    "return_date_to,enabled,last_checked,last_found,include_partners";
}  // namespace

Search Database::searchFromRow(const SqlRow& row) {
  Search s;
  s.id = row.int64(0);
  s.name = row.text(1);
  s.origin = row.text(2);
  s.destination = row.text(3);
  // An empty text is an empty set here, not the new watcher's default cabin.
  s.cabins = splitCabins(row.text(4));
  s.minSeats = row.int64(5);
  s.maxStops = row.int64(6);
  s.dateFrom = row.text(7);
  s.dateTo = row.text(8);
  s.returnDateFrom = row.text(9);
  s.returnDateTo = row.text(10);
  s.enabled = row.flag(11);
  if (!row.isNull(12)) s.lastChecked = row.real(12);
  s.lastFound = row.int64(13);
  s.includePartners = row.flag(14);
  return s;
}

std::vector<Search> Database::listSearches() {
  std::vector<Search> out;
  query(std::string("SELECT ").append(kSearchColumns).append(" FROM searches ORDER BY id"), {},
        [&](const SqlRow& row) { out.push_back(searchFromRow(row)); });
  return out;
}

std::optional<std::int64_t> Database::addSearch(const Search& s) {
  const bool ok = execute(
      "INSERT INTO searches (name,origin,destination,cabins,min_seats,max_stops,date_from,date_to,"
      "return_date_from,return_date_to,include_partners,enabled) VALUES (?,?,?,?,?,?,?,?,?,?,?,1)",
      {s.name, s.origin, s.destination, joinCabins(s.cabins), s.minSeats, s.maxStops, s.dateFrom, s.dateTo,
       s.returnDateFrom, s.returnDateTo, s.includePartners});
  // The outcome is this insert's own, so a failure never borrows an earlier statement's row count or id.
  if (ok) {
    const std::int64_t id = sqlite3_last_insert_rowid(db);
    TLLog::note("addSearch OK: " + s.origin + "->" + s.destination + " id=" + num::toText(id));
    return id;
  }
  TLLog::note("addSearch FEILET: " + lastError() + " (" + s.origin + "->" + s.destination + ")");
  return std::nullopt;
}

void Database::updateSearch(const Search& s) {
  execute(
      "UPDATE searches SET name=?, origin=?, destination=?, cabins=?,\n"
      "  min_seats=?, max_stops=?, date_from=?, date_to=?,\n"
      "  return_date_from=?, return_date_to=?, include_partners=?\n"
      "WHERE id=?",
      {trimHorizontal(s.name), s.origin, s.destination, joinCabins(s.cabins), s.minSeats, s.maxStops,
       s.dateFrom, s.dateTo, s.returnDateFrom, s.returnDateTo, s.includePartners, s.id});
  // A changed watcher starts its leg rotation afresh.
  execute("DELETE FROM kv WHERE key = ?", {settings::lookupCursorKey(s.id)});
}

void Database::renameSearch(std::int64_t id, std::string_view name) {
  execute("UPDATE searches SET name = ? WHERE id = ?", {trimHorizontal(name), id});
}

void Database::toggleSearch(std::int64_t id) {
  execute("UPDATE searches SET enabled = 1 - enabled WHERE id = ?", {id});
}

void Database::deleteSearch(std::int64_t id) {
  // The rotation cursor stays; it is harmless and a reused id never occurs (AUTOINCREMENT).
  execute("DELETE FROM searches WHERE id = ?", {id});
  execute("DELETE FROM seen WHERE search_id = ?", {id});
  execute("DELETE FROM matches WHERE search_id = ?", {id});
}

void Database::markChecked(std::int64_t id, std::int64_t found) {
  execute("UPDATE searches SET last_checked = ?, last_found = ? WHERE id = ?", {dateNow(), found, id});
}

}  // namespace tv
