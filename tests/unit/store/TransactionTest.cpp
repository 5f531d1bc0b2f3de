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

TEST_F(TransactionTest, ABeginThatFailsCommitsNothingItself) {
  ASSERT_TRUE(db().execute("BEGIN"));
  {
    Transaction inner(db());  // SQLite has no nested BEGIN
    db().execute("INSERT INTO t VALUES ('outer')");
    EXPECT_FALSE(inner.commit());
  }
  EXPECT_FALSE(outsideTransaction()) << "the outer transaction is left to its owner";
  ASSERT_TRUE(db().execute("COMMIT"));
  EXPECT_EQ(values(), "outer;");
}

}  // namespace
}  // namespace tv::test
