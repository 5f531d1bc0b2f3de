// The test program's own bus, gcr's mock prompter and a gnome-keyring daemon that prompts it.
#include "PromptingKeyring.hpp"

#include "TempHome.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#define GCR_API_SUBJECT_TO_CHANGE
#include <gcr/gcr-base.h>
#include <gio/gio.h>
#include <glib/gstdio.h>

namespace tv::test {
namespace {

constexpr const char* kLoginPassword = "prompting-test-login";

bool secretsOnBus(GDBusConnection* conn) {
  GVariant* r = g_dbus_connection_call_sync(conn, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                            "org.freedesktop.DBus", "NameHasOwner",
                                            g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
                                            G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
  if (!r) return false;
  gboolean has = FALSE;
  g_variant_get(r, "(b)", &has);
  g_variant_unref(r);
  return has;
}

std::unique_ptr<PromptingKeyring>& current() {
  static std::unique_ptr<PromptingKeyring> s;
  return s;
}

}  // namespace

PromptingKeyring::PromptingKeyring() {
  bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus_);  // sets DBUS_SESSION_BUS_ADDRESS for this process and its children
  const char* prompter = gcr_mock_prompter_start();
  if (!prompter) return;

  // The daemon keeps its keyrings and sockets in folders of its own, apart from the outer session's.
  gchar* made = g_dir_make_tmp("tarvolind-keyring-XXXXXX", nullptr);
  if (!made) return;
  dir_ = made;
  g_free(made);
  std::string data = dir_ + "/data", runtime = dir_ + "/runtime";
  g_mkdir_with_parents(data.c_str(), 0700);
  g_mkdir_with_parents(runtime.c_str(), 0700);
  gchar** env = g_get_environ();
  env = g_environ_setenv(env, "GNOME_KEYRING_TEST_PROMPTER", prompter, TRUE);
  env = g_environ_setenv(env, "XDG_DATA_HOME", data.c_str(), TRUE);
  env = g_environ_setenv(env, "XDG_RUNTIME_DIR", runtime.c_str(), TRUE);
  const gchar* argv[] = {"gnome-keyring-daemon", "--foreground", "--components=secrets", "--unlock", nullptr};
  gint in = -1;
  GError* err = nullptr;
  bool spawned = g_spawn_async_with_pipes(nullptr, const_cast<gchar**>(argv), env,
                                          static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                                                   G_SPAWN_STDOUT_TO_DEV_NULL),
                                          nullptr, nullptr, &daemon_, &in, nullptr, nullptr, &err);
  g_strfreev(env);
  if (!spawned) {
    ADD_FAILURE() << "gnome-keyring-daemon did not start: " << (err ? err->message : "");
    g_clear_error(&err);
    return;
  }
  // --unlock reads the login keyring's password from its input.
  (void)!write(in, kLoginPassword, strlen(kLoginPassword));
  close(in);

  GDBusConnection* conn = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!conn) return;
  // The bus ends before the process does; the process must not end with it.
  g_dbus_connection_set_exit_on_close(conn, FALSE);
  for (int i = 0; i < 200 && !ready_; ++i) {
    ready_ = secretsOnBus(conn);
    if (!ready_) g_usleep(25000);
  }
  g_object_unref(conn);
}

PromptingKeyring::~PromptingKeyring() {
  if (daemon_) {
    kill(daemon_, SIGTERM);
    waitpid(daemon_, nullptr, 0);
    g_spawn_close_pid(daemon_);
  }
  gcr_mock_prompter_stop();
  if (bus_) {
    // Stopped, not released: releasing it waits (30 s) for every holder of this process's session
    // connection to let go, and the keyring library keeps its own until the process ends.
    g_test_dbus_stop(bus_);
  }
  if (!dir_.empty()) removeTree(dir_);
}

void PromptingKeyring::acceptNextPrompt(const std::string& password) {
  // Not "unlock automatically": the keyring would keep the password and never ask again.
  gcr_mock_prompter_expect_password_ok(password.c_str(), "choice-chosen", FALSE, nullptr);
}

void PromptingKeyring::dismissNextPrompt() { gcr_mock_prompter_expect_password_cancel(); }

bool PromptingKeyring::answerWaiting() { return gcr_mock_prompter_is_expecting(); }

void PromptingKeyringEnvironment::SetUp() {
  current() = std::make_unique<PromptingKeyring>();
  ASSERT_TRUE(current()->ready()) << "the test program's own keyring daemon did not come up";
}

void PromptingKeyringEnvironment::TearDown() { current().reset(); }

PromptingKeyring* PromptingKeyringEnvironment::session() { return current().get(); }

}  // namespace tv::test
