// A fresh store file per test under a temporary XDG_DATA_HOME, and a second, raw connection to it.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "TempHome.hpp"
#include "store/Database.hpp"

namespace tv::test {

// A plain connection of the test's own, to set up files and to look past the store's operations.
class RawDb {
public:
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;

  // Runs a script; fails the test on an error.
  void exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (err ? err : sqlite3_errmsg(db_));
    }
    sqlite3_free(err);
  }
  // Every row of a query, each column as text ("NULL" for NULL), columns joined by "|".
  std::vector<std::string> rows(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string line;
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        if (i) line += '|';
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        line += t ? t : "NULL";
      }
      out.push_back(line);
    }
    sqlite3_finalize(st);
    return out;
  }
  std::string one(const std::string& sql) {
    auto r = rows(sql);
    return r.empty() ? std::string("<none>") : r.front();
  }

private:
  sqlite3* db_ = nullptr;
};

class StoreTest : public ::testing::Test {
protected:
  void TearDown() override { Database::resetShared(); }

  Database& db() { return Database::shared(); }
  // Closes the store; the next db() runs the start-up again on the same file.
  void restart() { Database::resetShared(); }
  std::string storePath() const { return home.appDir() + "/tarvolind.sqlite"; }
  RawDb raw() const { return RawDb(storePath()); }
  std::string logText() const { return readFile(home.appDir() + "/ui.log"); }

  TempHome home;
};

}  // namespace tv::test
