// A D-Bus session of the test program's own with a gnome-keyring daemon whose prompts go to gcr's
// mock prompter in this process, so a test can answer the keyring's unlock prompt as a user would:
// accept it with the password or dismiss it. gnome-keyring sends prompts to the prompter named in
// GNOME_KEYRING_TEST_PROMPTER when it starts, so the daemon is started after the prompter.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glib.h>

typedef struct _GTestDBus GTestDBus;

namespace tv::test {

class PromptingKeyring {
public:
  // Starts the bus (this process's session bus from now on), the prompter and the daemon.
  PromptingKeyring();
  // Ends the daemon, the prompter and the bus.
  ~PromptingKeyring();
  PromptingKeyring(const PromptingKeyring&) = delete;

  bool ready() const { return ready_; }

  // The next prompt is answered with `password`, or dismissed.
  static void acceptNextPrompt(const std::string& password);
  static void dismissNextPrompt();
  // Whether an answer set above still waits for its prompt.
  static bool answerWaiting();

private:
  GTestDBus* bus_ = nullptr;
  GPid daemon_ = 0;
  std::string dir_;
  bool ready_ = false;
};

// Brings the session up before any test of the program touches the bus; register it once:
// `::testing::AddGlobalTestEnvironment(new PromptingKeyringEnvironment)`.
class PromptingKeyringEnvironment : public ::testing::Environment {
public:
  void SetUp() override;
  void TearDown() override;
  static PromptingKeyring* session();
};

}  // namespace tv::test
