// The store's statement runner: prepare, bind by type, step, finalize; and the row accessors.
#include "store/Database.hpp"

#include <sqlite3.h>

#include <type_traits>

#include "models/TLLog.hpp"

namespace tv {

namespace {

// The statement's first words, on one line: which statement failed. Values are bound, never in the
// text, so none of them reaches the log.
std::string head(std::string_view sql) {
  constexpr std::size_t kShown = 60;
  std::string out(sql.substr(0, kShown));
  for (char& c : out)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return sql.size() > kShown ? out + "…" : out;
}

// One line with SQLite's own words for why `sql` failed.
void noteFailure(sqlite3* db, std::string_view sql) {
  TLLog::note("database: " + head(sql) + " feilet — " + sqlite3_errmsg(db));
}

// Prepares `sql` as one statement; null when there is no connection or the text does not prepare.
// Without a connection nothing is logged: the failed open said why, once.
sqlite3_stmt* prepare(sqlite3* db, std::string_view sql) {
  if (!db) return nullptr;
  sqlite3_stmt* stmt = nullptr;
  // The text is handed over with its own length: a string_view need not end in a NUL.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    noteFailure(db, sql);
    sqlite3_finalize(stmt);
    return nullptr;
  }
  return stmt;
}

}  // namespace

void Database::bind(sqlite3_stmt* stmt, const SqlParams& params) {
  int pos = 1;
  for (const SqlValue& p : params) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) {
            // Length -1: a text is stored up to its first NUL, as C strings are.
            sqlite3_bind_text(stmt, pos, v.c_str(), -1, SQLITE_TRANSIENT);
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            sqlite3_bind_int64(stmt, pos, v);
          } else if constexpr (std::is_same_v<T, double>) {
            sqlite3_bind_double(stmt, pos, v);
          } else if constexpr (std::is_same_v<T, bool>) {
            sqlite3_bind_int(stmt, pos, v ? 1 : 0);
          } else {
            sqlite3_bind_null(stmt, pos);
          }
        },
        p.storage());
    ++pos;
  }
}

bool Database::execute(std::string_view sql, const SqlParams& params) {
  if (refusing()) return false;
  sqlite3_stmt* stmt = prepare(db, sql);
  if (!stmt) {
    failTransaction(lastError());
    return false;
  }
  bind(stmt, params);
  const int rc = sqlite3_step(stmt);
  const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  const std::string failure = ok ? std::string() : lastError();  // before finalize can change it
  if (!ok) noteFailure(db, sql);
  sqlite3_finalize(stmt);
  if (!ok) failTransaction(failure);
  return ok;
}

void Database::query(std::string_view sql, const SqlParams& params,
                     const std::function<void(const SqlRow&)>& each) {
  if (refusing()) return;
  sqlite3_stmt* stmt = prepare(db, sql);
  if (!stmt) {
    failTransaction(lastError());
    return;
  }
  bind(stmt, params);
  const SqlRow row(stmt);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) each(row);
  const bool ok = rc == SQLITE_DONE;
  const std::string failure = ok ? std::string() : lastError();
  if (!ok) noteFailure(db, sql);
  sqlite3_finalize(stmt);
  if (!ok) failTransaction(failure);
}

std::string Database::lastError() const { return db ? sqlite3_errmsg(db) : openError_; }

std::string SqlRow::text(int col) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
  if (!p) return {};
  return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)));
}

std::int64_t SqlRow::int64(int col) const { return sqlite3_column_int64(stmt_, col); }

double SqlRow::real(int col) const { return sqlite3_column_double(stmt_, col); }

bool SqlRow::isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

}  // namespace tv
