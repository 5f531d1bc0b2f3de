// The transaction guard: a commit keeps the writes, a scope left without one or a failed commit
// drops them, and the connection never stays inside a transaction.
#include "StoreFixture.hpp"
#include "store/Transaction.hpp"

namespace tv::test {
namespace {

class TransactionTest : public StoreTest {
protected:
  void SetUp() override { ASSERT_TRUE(db().execute("CREATE TABLE t (v TEXT)")); }
  std::string values() {
    std::string out;
    db().query("SELECT v FROM t ORDER BY v", {}, [&](const SqlRow& r) { out += r.text(0) + ";"; });
    return out;
  }
  // A new BEGIN works only outside a transaction.
  bool outsideTransaction() { return db().execute("BEGIN") && db().execute("ROLLBACK"); }
};

TEST_F(TransactionTest, ACommitKeepsTheWritesAndALeftScopeDropsThem) {
  {
    Transaction tx(db());
    db().execute("INSERT INTO t VALUES ('kept')");
    EXPECT_TRUE(tx.commit());
    EXPECT_TRUE(tx.commit()) << "asking again tells the same";
  }
  {
    Transaction tx(db());
    db().execute("INSERT INTO t VALUES ('dropped')");
    EXPECT_FALSE(outsideTransaction());
  }
  EXPECT_EQ(values(), "kept;");
  EXPECT_TRUE(outsideTransaction());
  EXPECT_EQ(raw().one("SELECT count(*) FROM t"), "1") << "the commit reached the file";
}

TEST_F(TransactionTest, AFailedCommitRollsBackAtOnce) {
  ASSERT_TRUE(db().execute("PRAGMA foreign_keys = ON"));
  ASSERT_TRUE(db().execute("CREATE TABLE parent (id INTEGER PRIMARY KEY)"));
  ASSERT_TRUE(db().execute(
      "CREATE TABLE child (p INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)"));
  Transaction tx(db());
  db().execute("INSERT INTO t VALUES ('lost')");
  db().execute("INSERT INTO child VALUES (5)");  // checked only at COMMIT
  EXPECT_FALSE(tx.commit());
  EXPECT_TRUE(outsideTransaction()) << "rolled back before the guard's scope ends";
  EXPECT_EQ(values(), "");
  EXPECT_FALSE(tx.commit()) << "a failed commit is not tried again";
}

TEST_F(TransactionTest, ABeginThatFailsWritesNothingAndLeavesTheOpenTransactionToItsOwner) {
  ASSERT_TRUE(db().execute("BEGIN"));
  ASSERT_TRUE(db().execute("INSERT INTO t VALUES ('outer')"));
  {
    Transaction inner(db());  // SQLite has no nested BEGIN
    EXPECT_FALSE(db().execute("INSERT INTO t VALUES ('inner')")) << "refused: its transaction never began";
    EXPECT_FALSE(inner.commit());
    EXPECT_NE(inner.failure().find("within a transaction"), std::string::npos) << inner.failure();
  }
  EXPECT_FALSE(outsideTransaction()) << "the outer transaction is left to its owner";
  ASSERT_TRUE(db().execute("COMMIT"));
  EXPECT_EQ(values(), "outer;");
}

// A store that runs out of room (a connection limited to its present pages fails as a full disk
// does): SQLite ends the transaction itself at the failed insert, and whatever ran after it would
// commit on its own.
TEST_F(TransactionTest, TheFirstFailedWriteGivesUpEveryWriteOfTheTransaction) {
  ASSERT_TRUE(db().execute("INSERT INTO t VALUES ('before')"));
  const std::string big(64 * 1024, 'x');  // more than the free room of any page
  ASSERT_TRUE(db().execute("PRAGMA max_page_count = 1"));  // never below the pages in use
  {
    Transaction tx(db());
    EXPECT_TRUE(db().execute("INSERT INTO t VALUES ('small')"));
    EXPECT_FALSE(db().execute("INSERT INTO t VALUES (?)", {big}));
    EXPECT_FALSE(db().execute("INSERT INTO t VALUES ('after')")) << "refused once one write failed";
    db().query("SELECT v FROM t", {}, [](const SqlRow&) { ADD_FAILURE() << "no statement runs in it any more"; });
    EXPECT_FALSE(tx.commit());
    EXPECT_EQ(tx.failure(), "database or disk is full");
    EXPECT_FALSE(tx.commit()) << "asking again tells the same";
  }
  EXPECT_TRUE(outsideTransaction());
  EXPECT_EQ(values(), "before;") << "nothing of it reached the store, not even what came after the failure";

  ASSERT_TRUE(db().execute("PRAGMA max_page_count = 1073741823"));
  Transaction next(db());
  EXPECT_TRUE(db().execute("INSERT INTO t VALUES (?)", {big}));
  EXPECT_TRUE(next.commit()) << "the next transaction starts afresh";
  EXPECT_EQ(raw().one("SELECT count(*) FROM t"), "2");
}

// Errors after which SQLite keeps the transaction open (here a constraint) end it all the same.
TEST_F(TransactionTest, AFailedStatementThatLeavesTheTransactionOpenRollsItBack) {
  ASSERT_TRUE(db().execute("CREATE TABLE u (v TEXT PRIMARY KEY)"));
  ASSERT_TRUE(db().execute("INSERT INTO u VALUES ('taken')"));
  {
    Transaction tx(db());
    EXPECT_TRUE(db().execute("INSERT INTO t VALUES ('first')"));
    EXPECT_FALSE(db().execute("INSERT INTO u VALUES ('taken')"));
    raw().exec("INSERT INTO t VALUES ('other connection')");  // fails while the store holds its write lock

    EXPECT_FALSE(tx.commit());
    EXPECT_NE(tx.failure().find("UNIQUE"), std::string::npos) << tx.failure();
  }
  EXPECT_EQ(values(), "other connection;") << "rolled back at the failure, not at the scope's end";
}

}  // namespace
}  // namespace tv::test
