// The store's transactions: BEGIN, COMMIT and ROLLBACK, and the end of one whose statement failed.
#include "store/Transaction.hpp"

#include <sqlite3.h>

#include "store/Database.hpp"

namespace tv {

Transaction::Transaction(Database& db) : db_(db) { db_.beginTransaction(); }

Transaction::~Transaction() {
  if (!ended_) db_.rollbackTransaction();
}

bool Transaction::commit() {
  if (ended_) return committed_;
  ended_ = true;
  committed_ = db_.commitTransaction();
  if (!committed_) failure_ = db_.transactionFailure_.value_or("");
  return committed_;
}

void Database::beginTransaction() {
  transactionFailure_.reset();
  // Marked open only after the BEGIN: a BEGIN that fails must not end a transaction it does not
  // own (one already open, say); it still refuses everything that follows in its scope.
  const bool begun = execute("BEGIN");
  inTransaction_ = true;
  if (!begun) transactionFailure_ = lastError();
}

bool Database::commitTransaction() {
  if (!inTransaction_) return false;
  // A COMMIT that fails goes through failTransaction() like any statement: rolled back there.
  const bool ok = !refusing() && execute("COMMIT");
  inTransaction_ = false;
  return ok;
}

void Database::rollbackTransaction() {
  if (!inTransaction_) return;
  const bool stillOpen = !transactionFailure_;  // a failed one already ended, or never began
  inTransaction_ = false;
  if (stillOpen) execute("ROLLBACK");
}

void Database::failTransaction(std::string why) {
  if (!inTransaction_ || transactionFailure_) return;
  transactionFailure_ = std::move(why);
  // After a full disk or an I/O error SQLite has ended the transaction itself; after other errors
  // (a read-only file, a busy lock) it is still open, and what it holds is given up here.
  if (db && sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace tv
