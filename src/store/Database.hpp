// Database: the one local SQLite store of watchers, hits, seen fares and settings.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/Records.hpp"
#include "store/SqlValue.hpp"

struct sqlite3;

namespace tv {

// Per fare key: the cabins that matched at the fare's last lookup, and the fare's label.
using SeenMap = std::map<std::string, std::pair<std::set<std::string>, std::string>>;

class Database {
public:
  // The single store, opened at first use under paths::dataDir() and kept open.
  static Database& shared();
  // Test hook: closes the shared store, so the next shared() opens it anew under the environment of
  // that moment (a fresh XDG_DATA_HOME per test). Never called by the application.
  static void resetShared();

  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Whether the file opened; without it every operation yields nothing and changes are lost.
  bool isOpen() const { return db != nullptr; }
  // The store file's path.
  static std::string filePath();

  // Statement runner: one fixed SQL statement with bound parameters. `execute` reports whether the
  // statement was prepared and ran to its end; `query` hands each row to `each` and stops quietly
  // at the first failure, keeping the rows read before it.
  bool execute(std::string_view sql, const SqlParams& params = {});
  void query(std::string_view sql, const SqlParams& params, const std::function<void(const SqlRow&)>& each);

  // Settings (`kv`). `set` reports whether the value was written.
  std::optional<std::string> get(std::string_view key);
  bool set(std::string_view key, std::string_view value);

  // Watchers.
  std::vector<Search> listSearches();
  // Stores `s` enabled and logs the outcome; the new id, or none when the insert failed.
  std::optional<std::int64_t> addSearch(const Search& s);
  void updateSearch(const Search& s);
  void renameSearch(std::int64_t id, std::string_view name);
  void toggleSearch(std::int64_t id);
  void deleteSearch(std::int64_t id);
  void markChecked(std::int64_t id, std::int64_t found);

  // Hits.
  std::vector<Match> recentMatches(std::int64_t limit);
  std::map<std::int64_t, std::int64_t> activeMatchCounts();
  void recordMatch(const Match& m);

  // Seen fares.
  SeenMap seenCabins(std::int64_t searchId);
  void upsertSeen(std::int64_t searchId, std::string_view key, const std::set<std::string>& cabins,
                  std::string_view label);

private:
  // The guard of Transaction.hpp is the one way in and out of a transaction.
  friend class Transaction;

  explicit Database(const std::string& dir);

  void open(const std::string& path);
  void createSchema();
  void cleanUpRouteCities();
  void cleanUpDuplicates();
  void deleteOrphans();
  void bind(sqlite3_stmt* stmt, const SqlParams& params);

  // The open transaction (Transaction.cpp). Its first failed statement gives up all its writes:
  // SQLite ends a transaction by itself on some errors (a full disk, an I/O error), and what ran
  // after that would commit one statement at a time, a seen fare without its hit.
  void beginTransaction();
  bool commitTransaction();
  void rollbackTransaction();
  // Called by the runner when a statement failed (`why`: SQLite's words): the open transaction ends here.
  void failTransaction(std::string why);
  // Inside a transaction that failed: nothing more runs until it ends.
  bool refusing() const { return inTransaction_ && transactionFailure_.has_value(); }
  // SQLite's words for the connection's last failure, or why there is no connection.
  std::string lastError() const;

  static Search searchFromRow(const SqlRow& row);
  static Match matchFromRow(const SqlRow& row);

  sqlite3* db = nullptr;
  // Why a failed open failed; the connection's own message once it is open.
  std::string openError_;
  bool inTransaction_ = false;
  // The first failure of the open transaction, in SQLite's words.
  std::optional<std::string> transactionFailure_;

  static std::unique_ptr<Database>& instance();
};

}  // namespace tv
