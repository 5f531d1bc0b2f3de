// Transaction: one store transaction held for a scope, rolled back unless it was committed.
#pragma once

namespace tv {

class Database;

class Transaction {
public:
  // Begins at once; a failed BEGIN leaves the statements that follow committing one by one.
  explicit Transaction(Database& db);
  // Rolls back when it began and was not committed, so no connection stays inside an open one.
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Whether it began and its COMMIT worked; a failed COMMIT is rolled back at once, its writes gone.
  bool commit();

private:
  Database& db_;
  bool begun_;
  bool committed_ = false;
};

}  // namespace tv
