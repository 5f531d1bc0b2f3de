// The statement runner: values bound by type, failures that yield nothing, and the `kv` operations.
#include "StoreFixture.hpp"

#include <functional>

namespace tv::test {
namespace {

TEST_F(StoreTest, ValuesAreBoundByTheirType) {
  // A column without a type has no affinity, so SQLite keeps each value as it was bound and
  // typeof() shows the binding itself.
  ASSERT_TRUE(db().execute("CREATE TABLE t (v)"));
  // The length of 5 carries the NUL into the string. quote() ends its text at the first NUL, which
  // is why the expected row shows 'ab'.
  const std::string withNul("ab\0cd", 5);
  const std::optional<std::int64_t> none;
  const std::optional<std::int64_t> some = 7;
  for (const SqlValue& v : SqlParams{std::string("tekst"), "ære", withNul, std::int64_t{1} << 40, -3, 2.5, true,
                                     false, nullptr, none, some}) {
    ASSERT_TRUE(db().execute("INSERT INTO t (v) VALUES (?)", {v}));
  }
  // 1 shifted by 40 does not fit in 32 bits, so its row shows a 64-bit binding. SQLite has no
  // boolean type, so true and false become 1 and 0, and an empty optional is bound as NULL just
  // like nullptr.
  EXPECT_EQ(raw().rows("SELECT typeof(v) || ':' || quote(v) FROM t ORDER BY rowid"),
            (std::vector<std::string>{"text:'tekst'", "text:'ære'", "text:'ab'", "integer:1099511627776",
                                      "integer:-3", "real:2.5", "integer:1", "integer:0", "null:NULL",
                                      "null:NULL", "integer:7"}));
}

TEST_F(StoreTest, RowsAreReadByColumnKind) {
  std::vector<std::string> seen;
  db().query("SELECT NULL, 'x', 2, 1, 1.25", {}, [&](const SqlRow& row) {
    // A NULL column reads as empty text, which gives "|x"; only isNull() tells it apart from a
    // stored empty string.
    seen.push_back(row.text(0) + "|" + row.text(1));
    EXPECT_TRUE(row.isNull(0));
    EXPECT_FALSE(row.isNull(1));
    EXPECT_FALSE(row.flag(2));  // only exactly 1 is true
    EXPECT_TRUE(row.flag(3));
    EXPECT_EQ(row.real(4), 1.25);
  });
  EXPECT_EQ(seen, std::vector<std::string>{"|x"});
}

TEST_F(StoreTest, ParametersNeverBecomeSql) {
  const std::string hostile = "x'); DROP TABLE searches; --";
  db().set(hostile, hostile);
  // The quote in this text would end a literal if it were pasted into the statement. Bound as a
  // parameter, it comes back unchanged both as key and as value.
  EXPECT_EQ(db().get(hostile), hostile);
  EXPECT_EQ(raw().one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'searches'"), "1");
}

TEST_F(StoreTest, FailingStatementsYieldNothing) {
  // This text fails when it is prepared; the insert below is valid SQL and fails only when it
  // runs.
  EXPECT_FALSE(db().execute("NOT SQL AT ALL"));
  EXPECT_FALSE(db().execute("INSERT INTO kv (key, value) VALUES (?, ?)", {"k", nullptr}));  // NOT NULL
  int rows = 0;
  db().query("SELECT * FROM no_such_table", {}, [&](const SqlRow&) { ++rows; });
  EXPECT_EQ(rows, 0);
  // A query that fails while stepping keeps the rows it read before.
  std::vector<std::int64_t> got;
  // The recursion counts from 1 to 5. At 4, abs() gets the smallest 64-bit integer, which has no
  // positive counterpart, so SQLite raises an overflow error after it has delivered 1, 2 and 3.
  db().query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5) "
             "SELECT CASE WHEN i < 4 THEN i ELSE abs(-9223372036854775807 - 1) END FROM n",
             {}, [&](const SqlRow& row) { got.push_back(row.int64(0)); });
  EXPECT_EQ(got, (std::vector<std::int64_t>{1, 2, 3}));
  // The store still works afterwards.
  db().set("k", "v");
  EXPECT_EQ(db().get("k"), "v");
}

// A failure leaves one log line with SQLite's cause and the statement's head, never a bound value;
// a statement that works, or a start-up's column that already exists, leaves none.
TEST_F(StoreTest, AFailureIsLoggedWithItsCauseAndWithoutItsValues) {
  ASSERT_TRUE(db().execute("CREATE TABLE t (v TEXT)"));
  ASSERT_TRUE(db().execute("CREATE TRIGGER refuse BEFORE INSERT ON t WHEN NEW.v = 'hemmelig' "
                           "BEGIN SELECT RAISE(ABORT, 'nektet'); END"));
  restart();
  db().execute("INSERT INTO t (v) VALUES (?)", {"fint"});
  EXPECT_EQ(logText(), "") << "a restart over the same file logs nothing";
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* line;
  } cases[] = {
      {"a step", [&] { db().execute("INSERT INTO t (v) VALUES (?)", {"hemmelig"}); },
       "database: INSERT INTO t (v) VALUES (?) feilet — nektet"},
      {"a prepare", [&] { db().execute("SELECT * FROM no_such_table"); },
       "database: SELECT * FROM no_such_table feilet — no such table: no_such_table"},
      {"a query", [&] { db().query("SELECT abs(-9223372036854775807 - 1)", {}, [](const SqlRow&) {}); },
       "database: SELECT abs(-9223372036854775807 - 1) feilet — integer overflow"},
  };
  for (const auto& c : cases) {
    const std::size_t before = logText().size();
    c.run();
    const std::string added = logText().substr(before);
    const std::size_t blank = added.find(' ');
    EXPECT_EQ(added.substr(blank + 1), std::string(c.line) + "\n") << c.what;
  }
  EXPECT_EQ(logText().find("hemmelig"), std::string::npos);
}

TEST_F(StoreTest, SettingsKeepOneRowPerKey) {
  EXPECT_EQ(db().get("never_set"), std::nullopt);
  db().set("poll_interval_min", "5.0");
  db().set("poll_interval_min", "30.0");
  EXPECT_EQ(db().get("poll_interval_min"), "30.0");
  db().set("empty", "");
  // A stored empty text comes back as "", distinct from the nullopt of a key that was never
  // written.
  EXPECT_EQ(db().get("empty"), "");
  EXPECT_EQ(raw().one("SELECT COUNT(*) FROM kv WHERE key = 'poll_interval_min'"), "1");
}

}  // namespace
}  // namespace tv::test
