// The automatic-login rows: seeding, the "Lagre" rule, the confirmation line, what a save stores and
// what the fields become after the keyring's answer.
#include <gtest/gtest.h>

#include "views/settings/model/AccountRows.hpp"

namespace {

namespace A = tv::AccountRows;
using Account = tv::Keychain::Account;
using A::Phase;

// Takes the account fields through their life without touching a keyring: seeded() fills them,
// canSave() and saveEnabled() decide whether they may be saved, toStore() turns them into the
// account to write, and afterSave() yields the fields that follow the write. The placeholder links
// these steps: it stands in the password field for a stored password, and toStore() exchanges it
// for the real one.
const std::string kDots(A::kPasswordPlaceholder);

TEST(AccountRows, PlaceholderIsEightBullets) {
  // A bullet takes three bytes in UTF-8, so eight make 24, and the loop advances three bytes at a
  // time.
  EXPECT_EQ(A::kPasswordPlaceholder.size(), 24u);
  for (std::size_t i = 0; i < 24; i += 3) EXPECT_EQ(A::kPasswordPlaceholder.substr(i, 3), "\xE2\x80\xA2");
}

TEST(AccountRows, SeededFromTheStoredAccount) {
  EXPECT_EQ(A::seeded(std::nullopt), (A::Fields{"", "", false}));
  EXPECT_EQ(A::seeded(Account{"EB123", "hemmelig"}), (A::Fields{"EB123", kDots, false}))
      << "the stored password never reaches a field";
}

TEST(AccountRows, SaveRule) {
  struct Case {
    const char* what;
    A::Fields f;
    bool enabled;
  };
  // Three conditions must hold together: the fields were edited, the user has something besides
  // blanks and tabs, and the password is not empty. The password is not trimmed, so two blanks
  // pass.
  const Case cases[] = {
      {"nothing edited", {"EB1", kDots, false}, false},
      {"user and password typed", {"EB1", "pw", true}, true},
      {"user changed, placeholder kept", {"EB2", kDots, true}, true},
      {"blank user", {"   ", "pw", true}, false},
      {"blanks and tabs only", {" \t ", "pw", true}, false},
      {"empty user", {"", "pw", true}, false},
      {"emptied password", {"EB1", "", true}, false},
      {"password of blanks counts", {"EB1", "  ", true}, true},
      {"user with blanks around", {"  EB1  ", "pw", true}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(A::canSave(c.f), c.enabled);
    EXPECT_EQ(A::saveEnabled(Phase::ready, c.f), c.enabled);
    EXPECT_FALSE(A::saveEnabled(Phase::saving, c.f)) << "not while the keyring writes";
    EXPECT_FALSE(A::saveEnabled(Phase::awaitingRead, c.f)) << "not before the fields are seeded";
  }
  EXPECT_TRUE(A::fieldsSensitive(Phase::ready));
  EXPECT_FALSE(A::fieldsSensitive(Phase::saving));
  EXPECT_FALSE(A::fieldsSensitive(Phase::awaitingRead));
}

TEST(AccountRows, ConfirmationLine) {
  struct Case {
    bool on, stored, edited, shows;
  };
  // The line needs the first two flags set and the third clear; one wrong flag is enough to hide
  // it.
  const Case cases[] = {
      {true, true, false, true},   {true, true, true, false},  {true, false, false, false},
      {false, true, false, false}, {false, false, true, false}, {true, false, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(A::showsConfirmation(c.on, c.stored, c.edited), c.shows) << c.on << c.stored << c.edited;
}

TEST(AccountRows, WhatASaveStores) {
  struct Case {
    const char* what;
    A::Fields f;
    std::optional<Account> stored;
    Account want;
  };
  // The placeholder is recognised only as a whole: dropping its first three bytes leaves seven
  // bullets, which are stored literally instead of being replaced by "x".
  const Case cases[] = {
      {"blanks around the user go", {"  EB123  ", "pw", true}, std::nullopt, {"EB123", "pw"}},
      {"tabs too, inner blanks stay", {"\tkari nordmann\t", "pw", true}, std::nullopt, {"kari nordmann", "pw"}},
      {"the password as typed", {"EB1", "  p w  ", true}, std::nullopt, {"EB1", "  p w  "}},
      {"placeholder keeps the stored password", {"EB2", kDots, true}, Account{"EB1", "gammelt"}, {"EB2", "gammelt"}},
      {"placeholder without an account is empty", {"EB1", kDots, true}, std::nullopt, {"EB1", ""}},
      {"seven bullets are a password", {"EB1", kDots.substr(3), true}, Account{"EB1", "x"}, {"EB1", kDots.substr(3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(A::toStore(c.f, c.stored), c.want) << c.what;
  EXPECT_EQ(A::trimmedUser("\n EB1 \n"), "\n EB1 \n") << "line breaks are no blanks here";
}

TEST(AccountRows, AfterTheKeyringAnswered) {
  const A::Fields typed{"  EB9 ", "nytt-passord", true};
  // The field keeps its blanks although toStore() would write "EB9". The cleared edited flag
  // blocks another save until something changes.
  EXPECT_EQ(A::afterSave(typed, true), (A::Fields{"  EB9 ", kDots, false})) << "the user field keeps its text";
  EXPECT_EQ(A::afterSave(typed, false), typed) << "a failed write keeps what was typed, still edited";
  // After a failure the edited flag is still set, so the same input can be saved again at once.
  EXPECT_TRUE(A::canSave(A::afterSave(typed, false)));
  EXPECT_FALSE(A::showsConfirmation(true, true, A::afterSave(typed, false).edited));
}

}  // namespace
