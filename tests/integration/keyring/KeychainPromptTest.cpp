// Saves into a locked keyring: the keyring asks the user to unlock it, and the user accepts or
// dismisses the prompt (gcr's mock prompter answers in the user's place).
#include <gtest/gtest.h>

#include "PrivateKeyring.hpp"
#include "PromptingKeyring.hpp"
#include "RunTask.hpp"
#include "support/Keychain.hpp"

namespace tv::test {
namespace {

// Checks that saving into a locked keyring follows the user's answer to the unlock prompt. Each
// test stores old values, locks the keyring, queues an answer and saves again, since the answer
// must be waiting before the save raises its prompt. Registering the environment in a static
// initialiser puts it in place before the tests run, and googletest owns it from then on.
[[maybe_unused]] const auto* kSession = ::testing::AddGlobalTestEnvironment(new PromptingKeyringEnvironment);

class KeychainPromptTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(keyring.ready());
    Keychain::forgetCopyForTesting();
  }
  void TearDown() override {
    // An unused answer means that an expected prompt was not raised.
    EXPECT_FALSE(PromptingKeyring::answerWaiting()) << "an answer waited for a prompt that never came";
    Keychain::forgetCopyForTesting();
  }
  std::vector<PrivateKeyring::Item> itemsOf(const char* service) { return keyring.itemsOf(service); }

  PrivateKeyring keyring;
};

TEST_F(KeychainPromptTest, ASaveIntoALockedKeyringUnlocksItWhenTheUserAccepts) {
  ASSERT_TRUE(runTask(Keychain::save("EB1", "gammelt")));
  ASSERT_TRUE(runTask(Keychain::saveCookieData("[\"gammel\"]")));
  keyring.lock();
  PromptingKeyring::acceptNextPrompt(PrivateKeyring::password());
  EXPECT_TRUE(runTask(Keychain::save("EB2", "nytt")));
  EXPECT_FALSE(PromptingKeyring::answerWaiting());  // the save did prompt
  EXPECT_EQ(Keychain::load(), (Keychain::Account{"EB2", "nytt"}));
  // One item proves that the new account replaced the old one instead of being stored beside it.
  auto items = itemsOf(Keychain::accountService);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].attributes["account"], "EB2");
  EXPECT_EQ(items[0].secret, "nytt");

  keyring.lock();
  PromptingKeyring::acceptNextPrompt(PrivateKeyring::password());
  EXPECT_TRUE(runTask(Keychain::saveCookieData("[\"ny\"]")));
  EXPECT_EQ(runTask(Keychain::loadCookieData()), "[\"ny\"]");
}

TEST_F(KeychainPromptTest, ADismissedPromptIsAFailedSaveThatChangesNothing) {
  ASSERT_TRUE(runTask(Keychain::save("EB1", "gammelt")));
  ASSERT_TRUE(runTask(Keychain::saveCookieData("[\"gammel\"]")));
  keyring.lock();
  PromptingKeyring::dismissNextPrompt();
  EXPECT_FALSE(runTask(Keychain::save("EB2", "nytt")));
  EXPECT_EQ(Keychain::load(), (Keychain::Account{"EB1", "gammelt"}));
  // The first answer was used up by the save above, so the second save needs its own.
  PromptingKeyring::dismissNextPrompt();
  EXPECT_FALSE(runTask(Keychain::saveCookieData("[\"ny\"]")));

  // The stored items are read back from the unlocked keyring, to show that the dismissed saves
  // left both old values in place.
  keyring.unlock();
  auto items = itemsOf(Keychain::accountService);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].attributes["account"], "EB1");
  EXPECT_EQ(items[0].secret, "gammelt");
  EXPECT_EQ(runTask(Keychain::loadCookieData()), "[\"gammel\"]");
}

}  // namespace
}  // namespace tv::test
