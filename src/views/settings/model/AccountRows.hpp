// The automatic-login rows' rules without a display: the account fields as the page holds them,
// their seeding from the keychain's copy, when "Lagre" is enabled, when the confirmation line
// shows, what a save stores, and what the fields become once the keyring has answered.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/Keychain.hpp"

namespace tv::AccountRows {

// Stands for the stored password, unchanged: eight U+2022 BULLET characters. The stored password
// itself is never put into a field.
inline constexpr std::string_view kPasswordPlaceholder = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

// Where the rows are: waiting for the application's launch read of the keychain (fields empty and
// insensitive), ready for the user, or waiting for a save's keyring write (fields insensitive).
enum class Phase { awaitingRead, ready, saving };

struct Fields {
  std::string user;
  std::string password;
  bool edited = false;  // the user changed either field since the seeding or the last save

  bool operator==(const Fields&) const = default;
};

// The stored user and the placeholder, or two empty fields when no account is stored.
Fields seeded(const std::optional<Keychain::Account>& stored);

// Leading and trailing blanks and tabs removed (line breaks stay).
std::string trimmedUser(std::string_view user);

// "Lagre": an edit, a user that is not blank and a password that is not empty.
bool canSave(const Fields& f);
// With the phase: nothing can be pressed while the fields wait for the keyring.
bool saveEnabled(Phase phase, const Fields& f);
bool fieldsSensitive(Phase phase);

// "Detaljer lagret i nøkkelringen ✓" shows while the switch is on, an account is stored and
// nothing is edited.
bool showsConfirmation(bool autoLoginOn, bool accountStored, bool edited);

// What a save hands to the keychain: the trimmed user, and the password as typed, or the stored one
// (empty when none is stored) while the field holds the placeholder.
Keychain::Account toStore(const Fields& f, const std::optional<Keychain::Account>& stored);

// The fields once the keyring answered. A stored account resets the password to the placeholder and
// clears the edit; a failed write leaves everything as typed, so the save can be pressed again.
Fields afterSave(Fields f, bool stored);

inline constexpr std::string_view kSwitchTitle = "Logg inn automatisk ved utlogging";
// The desktop's keyring: this build stores the account in the Secret Service, not another platform's.
inline constexpr std::string_view kSwitchText =
    "SAS logger deg ut etter ca. ett døgn. Detaljene lagres kun i systemets nøkkelring på denne maskinen.";
inline constexpr std::string_view kUserPrompt = "EuroBonus-nummer eller e-post";
inline constexpr std::string_view kPasswordPrompt = "Passord";
inline constexpr std::string_view kSaveButton = "Lagre";
inline constexpr std::string_view kConfirmation = "Detaljer lagret i nøkkelringen ✓";
// The log line of a failed save; it names neither the user nor the password.
inline constexpr std::string_view kSaveFailedLog = "innstillinger: EuroBonus-detaljene kunne ikke lagres i noekkelringen";

}  // namespace tv::AccountRows
