// Reads of the `kv` settings with their defaults, and their writes.
#include "store/Settings.hpp"

#include "platform/NumText.hpp"
#include "store/Database.hpp"

namespace tv::settings {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

bool flag(std::string_view key, bool whenMissing) {
  const auto v = Database::shared().get(key);
  return v ? *v == "1" : whenMissing;
}

bool onboarded() { return flag(kOnboarded, false); }
bool nativeNotify() { return flag(kNativeNotify, true); }
bool notifySoldout() { return flag(kNotifySoldout, true); }
bool shareHits() { return flag(kShareHits, true); }
bool autoLogin() { return flag(kAutoLogin, false); }

std::optional<std::string> communityURL() { return Database::shared().get(kCommunityURL); }

std::optional<double> parseMinutes(std::string_view text) {
  // The whole text must be the number: a blank at either end makes it none (NumText allows them).
  if (text.empty() || isBlank(text.front()) || isBlank(text.back())) return std::nullopt;
  return num::parseDouble(text);
}

std::optional<double> storedPollIntervalMin() {
  const auto v = Database::shared().get(kPollIntervalMin);
  return v ? parseMinutes(*v) : std::nullopt;
}

double pollIntervalMin() { return storedPollIntervalMin().value_or(kDefaultPollIntervalMin); }

std::optional<std::string> lastPoll() { return Database::shared().get(kLastPoll); }

bool setLastPoll(std::string_view json) { return Database::shared().set(kLastPoll, json); }

std::string lookupCursorKey(std::int64_t searchId) {
  return std::string(kLookupCursorPrefix) + num::toText(searchId);
}

std::optional<std::string> lookupCursor(std::int64_t searchId) {
  return Database::shared().get(lookupCursorKey(searchId));
}

void setLookupCursor(std::int64_t searchId, std::int64_t position) {
  Database::shared().set(lookupCursorKey(searchId), num::toText(position));
}

void setFlag(std::string_view key, bool on) { Database::shared().set(key, on ? "1" : "0"); }

std::string pollIntervalText(double minutes) {
  std::string t = num::toText(minutes);
  // A whole number keeps one decimal, as the stored values have always read ("10.0").
  if (t.find_first_not_of("-0123456789") == std::string::npos) t += ".0";
  return t;
}

void setPollIntervalMin(double minutes) { Database::shared().set(kPollIntervalMin, pollIntervalText(minutes)); }

}  // namespace tv::settings
