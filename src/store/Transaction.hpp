// Transaction: one store transaction held for a scope, rolled back unless it was committed.
#pragma once

#include <string>

namespace tv {

class Database;

// One at a time on a connection. The first statement that fails inside it gives up every write of
// it and ends it; statements after that in its scope are refused, and its commit fails.
class Transaction {
public:
  // Begins at once; a BEGIN that fails counts as the first failed statement.
  explicit Transaction(Database& db);
  // Rolls back when it is still open, so no connection stays inside a transaction.
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Whether all its statements ran and its COMMIT worked; asking again tells the same.
  bool commit();
  // SQLite's words for why it failed, once commit() said so; empty otherwise.
  const std::string& failure() const { return failure_; }

private:
  Database& db_;
  bool ended_ = false;
  bool committed_ = false;
  std::string failure_;
};

}  // namespace tv
