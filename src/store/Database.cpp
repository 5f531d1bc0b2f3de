// The shared store's life: where the file lives, opening it, the schema and the start-up clean-ups.
#include "store/Database.hpp"

#include <sqlite3.h>

#include "models/TLLog.hpp"
#include "platform/Paths.hpp"
#include "store/DatabaseSchema.hpp"

namespace tv {

std::unique_ptr<Database>& Database::instance() {
  static std::unique_ptr<Database> db;
  return db;
}

Database& Database::shared() {
  auto& db = instance();
  if (!db) db.reset(new Database(paths::dataDir()));
  return *db;
}

void Database::resetShared() { instance().reset(); }

std::string Database::filePath() { return paths::dataDir() + "/tarvolind.sqlite"; }

Database::Database(const std::string& dir) {
  // The folder also holds the log; an existing folder, or one that cannot be made, is no reason to stop.
  paths::ensurePrivateDir(dir);
  open(dir + "/tarvolind.sqlite");
  if (!db) return;
  createSchema();
  cleanUpRouteCities();
  cleanUpDuplicates();
  deleteOrphans();
}

Database::~Database() {
  if (db) sqlite3_close_v2(db);
}

void Database::open(const std::string& path) {
  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    db = handle;
    // SQLite opens a file it may not write read-only without a word; every change is then lost.
    if (sqlite3_db_readonly(db, "main") == 1)
      TLLog::note("database: lagringsfilen kan ikke skrives — endringer lagres ikke");
    return;
  }
  // A connection that failed to open must not be used; without it the application runs on with an
  // empty state and every change is lost.
  openError_ = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
  TLLog::note("database: aapning feilet — " + openError_);  // SQLite's words; the path stays out
  sqlite3_close_v2(handle);
}

void Database::createSchema() {
  // Several statements: sqlite3_exec runs them all; the text is fixed, no outside value is in it.
  char* err = nullptr;
  if (sqlite3_exec(db, std::string(schema::kTables).c_str(), nullptr, nullptr, &err) != SQLITE_OK)
    TLLog::note(std::string("database: skjemaet feilet — ") + (err ? err : sqlite3_errmsg(db)));
  sqlite3_free(err);
  // Each fails once its column exists, at every start after the first: not through the runner,
  // which logs a failure.
  for (std::string_view add : schema::kColumnAdditions)
    sqlite3_exec(db, std::string(add).c_str(), nullptr, nullptr, nullptr);
}

void Database::deleteOrphans() {
  // Shared hits (search_id -1) belong to no watcher and stay.
  execute("DELETE FROM matches WHERE search_id != -1 AND search_id NOT IN (SELECT id FROM searches)");
}

std::optional<std::string> Database::get(std::string_view key) {
  std::optional<std::string> value;
  query("SELECT value FROM kv WHERE key = ?", {key}, [&](const SqlRow& row) { value = row.text(0); });
  return value;
}

bool Database::set(std::string_view key, std::string_view value) {
  return execute("INSERT INTO kv (key,value) VALUES (?,?) ON CONFLICT(key) DO UPDATE SET value=excluded.value",
                 {key, value});
}

}  // namespace tv
