// No source file but store/Settings names a `kv` key: every string literal of src/ is scanned.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "store/Settings.hpp"

namespace {

namespace fs = std::filesystem;
namespace settings = tv::settings;

struct Literal {
  std::string text;
  int line;
};

bool isIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The string literals of C++ source text, comments and character literals skipped; raw strings
// included.
std::vector<Literal> stringLiterals(std::string_view src) {
  std::vector<Literal> out;
  int line = 1;
  std::size_t i = 0;
  auto advanceTo = [&](std::size_t end) {
    line += static_cast<int>(std::count(src.begin() + i, src.begin() + std::min(end, src.size()), '\n'));
    i = std::min(end, src.size());
  };
  while (i < src.size()) {
    const char c = src[i];
    if (src.substr(i, 2) == "//") {
      advanceTo(src.find('\n', i));
    } else if (src.substr(i, 2) == "/*") {
      const std::size_t end = src.find("*/", i + 2);
      advanceTo(end == std::string_view::npos ? end : end + 2);
    } else if (c == '\'' && i > 0 && std::isdigit(static_cast<unsigned char>(src[i - 1]))) {
      ++i;  // a digit separator
    } else if (c == '"' || c == '\'') {
      const bool raw = c == '"' && i > 0 && src[i - 1] == 'R' && (i < 2 || !isIdent(src[i - 2]) ||
                                                                 std::string_view("8uUL").find(src[i - 2]) != std::string_view::npos);
      const int at = line;
      std::size_t end;
      std::string text;
      if (raw) {
        const std::size_t open = src.find('(', i);
        const std::string close = ")" + std::string(src.substr(i + 1, open - i - 1)) + "\"";
        end = src.find(close, open);
        text = std::string(src.substr(open + 1, end - open - 1));
        end += close.size();
      } else {
        end = i + 1;
        while (end < src.size() && src[end] != c) {
          if (src[end] == '\\') ++end;
          if (end < src.size()) text += src[end];
          ++end;
        }
        ++end;
      }
      if (c == '"') out.push_back({std::move(text), at});
      advanceTo(end);
    } else {
      line += c == '\n';
      ++i;
    }
  }
  return out;
}

// Whether `text` holds a `kv` key as a whole word: one of the keys, or a word with a key prefix.
bool namesKey(std::string_view text) {
  const std::array<std::string_view, 8> keys = {
      settings::kOnboarded, settings::kNativeNotify, settings::kNotifySoldout, settings::kShareHits,
      settings::kCommunityURL, settings::kPollIntervalMin, settings::kAutoLogin, settings::kLastPoll};
  const std::string migrPrefix(settings::kRouteCityCleanupDone.substr(0, settings::kRouteCityCleanupDone.find('_') + 1));
  const std::array<std::string_view, 2> prefixes = {settings::kLookupCursorPrefix, migrPrefix};
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isIdent(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isIdent(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    if (std::find(keys.begin(), keys.end(), word) != keys.end()) return true;
    for (std::string_view p : prefixes)
      if (word.substr(0, p.size()) == p) return true;
    i = end;
  }
  return false;
}

std::vector<std::string> keyLiterals(std::string_view src) {
  std::vector<std::string> out;
  for (const Literal& l : stringLiterals(src))
    if (namesKey(l.text)) out.push_back(std::to_string(l.line) + ": \"" + l.text + "\"");
  return out;
}

TEST(SettingsKeys, TheScanFindsKeysInCodeLiteralsOnly) {
  struct Case {
    const char* what;
    const char* source;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"a plain read", "db.get(\"auto_login\");", {"1: \"auto_login\""}},
      {"a prefix", "\"lookup_cursor_\" + id", {"1: \"lookup_cursor_\""}},
      {"a marker", "x;\nk = \"migr_duplicate_matches\";", {"2: \"migr_duplicate_matches\""}},
      {"inside SQL", "q(\"SELECT value FROM kv WHERE key='last_poll'\");", {"1: \"SELECT value FROM kv WHERE key='last_poll'\""}},
      {"a raw string", "R\"js(share_hits)js\"", {"1: \"share_hits\""}},
      {"after an escaped quote", "\"a\\\"b\" \"onboarded\"", {"1: \"onboarded\""}},
      {"after a character quote", "c == '\"' ? \"native_notify\" : x", {"1: \"native_notify\""}},
      {"after a digit separator", "n = 1'000; s = \"poll_interval_min\";", {"1: \"poll_interval_min\""}},
      {"a line comment", "// reads \"auto_login\"\nx();", {}},
      {"a block comment", "/* \"last_poll\" */ y();", {}},
      {"a longer word", "\"auto_login_step\" \"xonboarded\"", {}},
      {"a hyphen", "\"auto-login\"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keyLiterals(c.source), c.want) << c.what;
}

TEST(SettingsKeys, OnlyStoreSettingsNamesAKvKey) {
  const fs::path src = fs::path(TV_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  std::vector<std::string> found;
  std::size_t scanned = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& p = entry.path();
    const std::string ext = p.extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
    const std::string rel = fs::relative(p, src).generic_string();
    if (rel == "store/Settings.hpp" || rel == "store/Settings.cpp") continue;
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    ++scanned;
    for (const std::string& hit : keyLiterals(text.str())) found.push_back(rel + ":" + hit);
  }
  EXPECT_GT(scanned, 100u) << "the source tree was not found whole";
  EXPECT_EQ(found, std::vector<std::string>{}) << "read and write settings through store/Settings";
}

}  // namespace
