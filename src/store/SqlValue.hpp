// The values a store statement binds and the read-only view of one result row.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3_stmt;

namespace tv {

// One bound parameter: NULL, text, 64-bit integer, floating-point number or flag.
// The constructors are explicit about each kind so a string literal never turns into a flag.
class SqlValue {
public:
  using Storage = std::variant<std::monostate, std::string, std::int64_t, double, bool>;

  SqlValue() = default;
  SqlValue(std::nullopt_t) {}
  SqlValue(std::nullptr_t) {}
  SqlValue(std::string s) : v_(std::move(s)) {}
  SqlValue(std::string_view s) : v_(std::string(s)) {}
  SqlValue(const char* s) : v_(std::string(s ? s : "")) {}
  SqlValue(bool b) : v_(b) {}
  SqlValue(double d) : v_(d) {}
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  SqlValue(I i) : v_(static_cast<std::int64_t>(i)) {}
  template <class T>
  SqlValue(const std::optional<T>& o) {
    if (o) *this = SqlValue(*o);
  }

  const Storage& storage() const { return v_; }

private:
  Storage v_;
};

using SqlParams = std::vector<SqlValue>;

// The current row of a running query; valid only inside the row callback.
class SqlRow {
public:
  explicit SqlRow(sqlite3_stmt* stmt) : stmt_(stmt) {}

  // A NULL text column reads as an empty text.
  std::string text(int col) const;
  std::int64_t int64(int col) const;
  double real(int col) const;
  // True only when the integer is exactly 1.
  bool flag(int col) const { return int64(col) == 1; }
  bool isNull(int col) const;

private:
  sqlite3_stmt* stmt_;
};

}  // namespace tv
