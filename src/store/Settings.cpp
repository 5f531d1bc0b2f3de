// Reads of the `kv` settings with their defaults.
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

double pollIntervalMin() {
  const auto v = Database::shared().get(kPollIntervalMin);
  // The whole text must be the number: a blank at either end makes it none.
  if (!v || v->empty() || isBlank(v->front()) || isBlank(v->back())) return kDefaultPollIntervalMin;
  return num::parseDouble(*v).value_or(kDefaultPollIntervalMin);
}

std::optional<std::string> lastPoll() { return Database::shared().get(kLastPoll); }

std::string lookupCursorKey(std::int64_t searchId) {
  return std::string(kLookupCursorPrefix) + num::toText(searchId);
}

}  // namespace tv::settings
