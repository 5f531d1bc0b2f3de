// BEGIN, COMMIT and ROLLBACK through the store's statement runner.
#include "store/Transaction.hpp"

#include "store/Database.hpp"

namespace tv {

Transaction::Transaction(Database& db) : db_(db), begun_(db.execute("BEGIN")) {}

Transaction::~Transaction() {
  if (begun_ && !committed_) db_.execute("ROLLBACK");
}

bool Transaction::commit() {
  if (!begun_ || committed_) return committed_;
  committed_ = db_.execute("COMMIT");
  // A failed COMMIT may leave the transaction open (a busy file) or end it (a full disk): rolled back
  // at once, so nothing runs inside it after its writes were given up.
  if (!committed_) {
    db_.execute("ROLLBACK");
    begun_ = false;
  }
  return committed_;
}

}  // namespace tv
