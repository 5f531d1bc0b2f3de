// The store's table definitions and the two later column additions.
#pragma once

#include <array>
#include <string_view>

namespace tv::schema {

// Run as one script: four tables, created only when missing.
inline constexpr std::string_view kTables =
    "CREATE TABLE IF NOT EXISTS searches (\n"
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL DEFAULT '',\n"
    "  origin TEXT NOT NULL, destination TEXT NOT NULL DEFAULT '',\n"
    "  cabins TEXT NOT NULL DEFAULT 'business', min_seats INTEGER NOT NULL DEFAULT 1,\n"
    "  max_stops INTEGER NOT NULL DEFAULT 2, date_from TEXT NOT NULL DEFAULT '',\n"
    "  date_to TEXT NOT NULL DEFAULT '', return_date_from TEXT NOT NULL DEFAULT '',\n"
    "  return_date_to TEXT NOT NULL DEFAULT '', enabled INTEGER NOT NULL DEFAULT 1,\n"
    "  last_checked REAL, last_found INTEGER NOT NULL DEFAULT 0);\n"
    "CREATE TABLE IF NOT EXISTS seen (\n"
    "  search_id INTEGER NOT NULL, fare_key TEXT NOT NULL,\n"
    "  cabins TEXT NOT NULL DEFAULT '', label TEXT NOT NULL DEFAULT '',\n"
    "  PRIMARY KEY (search_id, fare_key));\n"
    "CREATE TABLE IF NOT EXISTS matches (\n"
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, search_id INTEGER NOT NULL,\n"
    "  key TEXT NOT NULL, route TEXT NOT NULL DEFAULT '',\n"
    "  from_city TEXT NOT NULL DEFAULT '', to_city TEXT NOT NULL DEFAULT '',\n"
    "  depart TEXT NOT NULL DEFAULT '', arrive TEXT NOT NULL DEFAULT '',\n"
    "  stops_text TEXT NOT NULL DEFAULT '', flight TEXT NOT NULL DEFAULT '',\n"
    "  cabin TEXT NOT NULL DEFAULT '', seats INTEGER NOT NULL DEFAULT 0,\n"
    "  points INTEGER NOT NULL DEFAULT 0, travel_date TEXT NOT NULL DEFAULT '',\n"
    "  booking_url TEXT NOT NULL DEFAULT '', soldout INTEGER NOT NULL DEFAULT 0,\n"
    "  found_at REAL NOT NULL);\n"
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// Columns that later versions added; on a file that has them already they fail (duplicate column),
// which is harmless.
inline constexpr std::array<std::string_view, 2> kColumnAdditions = {
    "ALTER TABLE matches ADD COLUMN duration_min INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE searches ADD COLUMN include_partners INTEGER NOT NULL DEFAULT 0",
};

}  // namespace tv::schema
