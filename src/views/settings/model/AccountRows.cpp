// The account fields' rules; the keychain itself is asked by the page.
#include "views/settings/model/AccountRows.hpp"

namespace tv::AccountRows {

namespace {
// Pure functions carry the account fields from seeding through editing to a save: seeded() fills
// them, canSave() and the phase gate the save, toStore() builds what is written and afterSave()
// settles the result. They keep no state, so the caller holds the fields and the phase.
bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }
}  // namespace

Fields seeded(const std::optional<Keychain::Account>& stored) {
  if (!stored) return {};
  return {stored->user, std::string(kPasswordPlaceholder), false};
}

std::string trimmedUser(std::string_view user) {
  // The range [b, e) shrinks from both ends: " a b\t" gives b = 1, e = 4 and "a b", while all
  // blanks give an empty string.
  std::size_t b = 0, e = user.size();
  while (b < e && isBlankOrTab(user[b])) ++b;
  while (e > b && isBlankOrTab(user[e - 1])) --e;
  return std::string(user.substr(b, e - b));
}

bool canSave(const Fields& f) { return f.edited && !trimmedUser(f.user).empty() && !f.password.empty(); }

bool saveEnabled(Phase phase, const Fields& f) { return phase == Phase::ready && canSave(f); }

bool fieldsSensitive(Phase phase) { return phase == Phase::ready; }

bool showsConfirmation(bool autoLoginOn, bool accountStored, bool edited) {
  return autoLoginOn && accountStored && !edited;
}

Keychain::Account toStore(const Fields& f, const std::optional<Keychain::Account>& stored) {
  std::string password = f.password;
  // When only the user was edited, this keeps the bullets from being stored as the password.
  if (f.password == kPasswordPlaceholder) password = stored ? stored->password : std::string();
  return {trimmedUser(f.user), std::move(password)};
}

Fields afterSave(Fields f, bool stored) {
  if (!stored) return f;
  f.password = std::string(kPasswordPlaceholder);
  f.edited = false;
  return f;
}

}  // namespace tv::AccountRows
